// Clip: tree, timeline, geometry.
#include "runtime/clip.h"

#include <algorithm>

#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace orvik::rt {

// Keeps the tree of clips, steps their timelines and works out their geometry. Each clip owns its
// children in a map keyed by depth and points back to its parent with a plain pointer, while
// outsiders hold weak handles that read as empty once the clip is marked removed. Joining a stage
// starts a clip: its frame script is queued and the children placed on that frame are made. Later
// frame changes go through enter_frame(), which makes or removes placed children to match. Removed
// clips go to the stage, which holds them until the tick ends.
Clip* ClipRef::get() const {
  auto p = ptr_.lock();
  if (!p || p->removed_) return nullptr;
  return p.get();
}

int ClipRef::frame() const {
  const Clip* c = get();
  return c ? c->current_frame() : 0;
}

// At least one frame, so that clamping to 1..frames_ has a valid range.
Clip::Clip(int frames) : frames_(std::max(frames, 1)) {}

Clip::~Clip() = default;

std::string Clip::path() const {
  if (!parent_) return name_.empty() ? "root" : name_;
  return parent_->path() + "." + name_;
}

// ---- tree ---------------------------------------------------------------------------------

ClipRef Clip::attach(const std::string& linkage, const std::string& name, int depth) {
  if (!stage_) return {};
  ClipPtr c = stage_->make_symbol(linkage);
  if (!c) return {};
  return add_child(std::move(c), name, depth);
}

ClipRef Clip::add_child(ClipPtr child, const std::string& name, int depth) {
  if (!child || removed_ || child->parent_ || child.get() == this) return {};
  // The old occupant goes through remove() rather than being overwritten, so that its whole
  // subtree is marked and the stage keeps it alive for the rest of the tick.
  if (auto it = children_.find(depth); it != children_.end()) it->second->remove();
  child->name_ = name;
  child->depth_ = depth;
  child->parent_ = this;
  children_[depth] = child;
  ClipRef r(child);
  if (stage_) {
    stage_->reshaped();
    // Comes last because it may run the child's first script, which needs the name, depth and
    // parent in place. If that script removes the child, the returned handle already reads as
    // empty.
    child->set_stage(stage_);
  }
  return r;
}

ClipRef Clip::create_empty(const std::string& name, int depth) { return add_child(std::make_shared<Clip>(), name, depth); }

Clip* Clip::child_ptr(const std::string& name) const {
  for (const auto& [d, c] : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

ClipRef Clip::child(const std::string& name) const {
  for (const auto& [d, c] : children_) {
    if (c->name_ == name) return ClipRef(c);
  }
  return {};
}

ClipRef Clip::child_at(int depth) const {
  auto it = children_.find(depth);
  return it == children_.end() ? ClipRef() : ClipRef(it->second);
}

std::vector<Clip*> Clip::children() const {
  std::vector<Clip*> out;
  out.reserve(children_.size());
  for (const auto& [d, c] : children_) out.push_back(c.get());
  return out;
}

std::vector<ClipPtr> Clip::children_snapshot() const {
  std::vector<ClipPtr> out;
  out.reserve(children_.size());
  for (const auto& [d, c] : children_) out.push_back(c);
  return out;
}

// The map is sorted, so its last key is the highest depth: 0 and 7 give 8, while a lone child at
// -5 gives 0.
int Clip::next_highest_depth() const { return children_.empty() ? 0 : std::max(0, children_.rbegin()->first + 1); }

void Clip::remove() {
  if (removed_ || !parent_) return;
  parent_->detach_child(this);
}

void Clip::detach_child(Clip* c) {
  auto it = children_.find(c->depth_);
  if (it == children_.end() || it->second.get() != c) return;
  ClipPtr keep = std::move(it->second);
  // The slot is freed before the clip is marked, so on_removed() hooks no longer find it under its
  // parent; `keep` holds the object meanwhile.
  children_.erase(it);
  keep->mark_removed();
  keep->parent_ = nullptr;
  if (stage_) stage_->bury(std::move(keep));
}

void Clip::mark_removed() {
  removed_ = true;
  if (stage_) {
    if (stage_->dragging() == this) stage_->stop_drag(*this);
    if (static_cast<const Clip*>(stage_->focus()) == this) stage_->set_focus(nullptr);
  }
  // Descendants are marked and get their on_removed() before this clip gets its own.
  for (auto& [d, c] : children_) c->mark_removed();
  on_removed();
}

void Clip::swap_depths(int depth) {
  if (!parent_ || depth == depth_) return;
  auto& siblings = parent_->children_;
  auto self_it = siblings.find(depth_);
  if (self_it == siblings.end()) return;
  // This copy keeps the clip alive while its slot is overwritten or erased. With this clip at 3
  // and a sibling at 7, the sibling is put in slot 3 and this clip in slot 7.
  ClipPtr self = self_it->second;
  auto other_it = siblings.find(depth);
  if (other_it != siblings.end()) {
    ClipPtr other = other_it->second;
    other->depth_ = depth_;
    self_it->second = other;
  } else {
    siblings.erase(self_it);
  }
  depth_ = depth;
  siblings[depth] = self;
  if (stage_) stage_->reshaped();
}

void Clip::swap_depths(Clip& sibling) {
  if (sibling.parent_ == parent_) swap_depths(sibling.depth_);
}

void Clip::set_stage(Stage* s) {
  stage_ = s;
  if (s && !started_) {
    // Set once, so a later change of stage is only passed down to the children and does not queue
    // the first script again.
    started_ = true;
    // The clip's own script first, then those of the children its frame places.
    s->run_script([this] {
      stage_->queue_frame_script(*this, frame_);
      for (auto& p : placements_) {
        if (p.from <= frame_ && frame_ <= p.to && !p.instance) {
          p.instance = add_child(p.factory ? p.factory() : nullptr, p.name, p.depth);
        }
      }
      for (const auto& c : children_snapshot()) {
        // Children just placed were started by add_child(); this catches those added before the
        // clip had a stage.
        if (!c->started_ || c->stage_ != stage_) c->set_stage(stage_);
      }
    });
  } else {
    for (const auto& c : children_snapshot()) c->set_stage(s);
  }
}

// ---- timeline -----------------------------------------------------------------------------

void Clip::set_total_frames(int n) {
  frames_ = std::max(n, 1);
  if (frame_ > frames_) frame_ = frames_;
}

void Clip::add_label(const std::string& label, int frame) { labels_[label] = frame; }

int Clip::label_frame(const std::string& label) const {
  auto it = labels_.find(label);
  return it == labels_.end() ? 0 : it->second;
}

std::string Clip::current_label() const {
  for (const auto& [l, f] : labels_) {
    if (f == frame_) return l;
  }
  return "";
}

void Clip::on_frame(int frame, Script script) { scripts_[frame] = std::move(script); }

void Clip::place(int from, int to, const std::string& name, int depth, Factory factory) {
  placements_.push_back({from, to, depth, name, std::move(factory), {}});
  auto& p = placements_.back();
  // Before the clip has started the placement is only recorded, and set_stage() makes the child.
  if (started_ && from <= frame_ && frame_ <= to) p.instance = add_child(p.factory(), name, depth);
}

void Clip::enter_frame(int frame) {
  auto go = [this, frame] {
    // Set before the script is queued, because the stage drops a queued script whose frame is no
    // longer current: a script that jumps to 5 and then to 9 runs only the script of 9.
    frame_ = frame;
    if (stage_) stage_->queue_frame_script(*this, frame);
    for (auto& p : placements_) {
      // Both ends count. For a span of 3..5, going from 2 to 4 makes the child, 5 keeps the same
      // one and 6 removes it. A child removed by other means inside the span is made anew at the
      // next frame change there.
      const bool covers = p.from <= frame && frame <= p.to;
      if (!covers && p.instance) {
        p.instance->remove();
        p.instance = {};
      } else if (covers && !p.instance) {
        p.instance = add_child(p.factory ? p.factory() : nullptr, p.name, p.depth);
      }
    }
  };
  if (stage_) {
    // Inside run_script() the queued script waits until the placements are settled, so it finds
    // the children of its own frame.
    stage_->run_script(go);
  } else {
    go();
  }
}

void Clip::goto_and_stop(int frame) {
  // Cleared before the frame is entered, so a play() in that frame's script still holds.
  playing_ = false;
  frame = std::clamp(frame, 1, frames_);
  // Going to the current frame does not run its script again.
  if (frame != frame_) enter_frame(frame);
}

void Clip::goto_and_play(int frame) {
  frame = std::clamp(frame, 1, frames_);
  if (frame != frame_) enter_frame(frame);
  playing_ = true;
}

void Clip::goto_and_stop(const std::string& label) {
  if (int f = label_frame(label)) goto_and_stop(f);
}

void Clip::goto_and_play(const std::string& label) {
  if (int f = label_frame(label)) goto_and_play(f);
}

void Clip::next_frame() { goto_and_stop(std::min(frame_ + 1, frames_)); }

void Clip::prev_frame() { goto_and_stop(std::max(frame_ - 1, 1)); }

// ---- geometry -----------------------------------------------------------------------------

Matrix Clip::world_transform() const {
  Matrix m = transform();
  // The parent's matrix stands on the left, so a point goes through the clip's own transform first
  // and the root's last.
  for (const Clip* p = parent_; p; p = p->parent_) m = p->transform() * m;
  return m;
}

Point Clip::global_to_local(Point p) const { return world_transform().inverted().apply(p); }

Point Clip::mouse() const { return stage_ ? global_to_local(stage_->pointer()) : Point{}; }

Rect Clip::local_bounds() const {
  Rect r = graphics_.bounds();
  if (art_size) {
    // A set art_size takes precedence over the symbol's own bounds.
    r = r.united({0, 0, art_size->x, art_size->y});
  } else if (!symbol.empty() && stage_) {
    r = r.united(stage_->art_bounds(symbol, art_frame > 0 ? art_frame : frame_));
  }
  for (const auto& [d, c] : children_) r = r.united(c->bounds_in_parent());
  return r;
}

Rect Clip::bounds_in_parent() const { return transform().map_rect(local_bounds()); }

void Clip::set_width(double w) {
  const double lw = local_bounds().width();
  // Local bounds leave out the clip's own scale, so the old xscale does not matter: 50 units wide
  // locally and w = 100 give 200 percent. Empty or zero-width content leaves the scale alone.
  if (lw > 0) xscale = w / lw * 100.0;
}

void Clip::set_height(double h) {
  const double lh = local_bounds().height();
  if (lh > 0) yscale = h / lh * 100.0;
}

bool Clip::hit_test(Point stage_point) const {
  const Matrix m = world_transform();
  // A clip scaled to zero is never hit. Its inverse would be all zeros and send every point to (0,
  // 0), which may lie inside the area.
  if (!m.invertible()) return false;
  const Point p = m.inverted().apply(stage_point);
  return hit_area ? hit_area->contains(p) : local_bounds().contains(p);
}

void Clip::start_drag(bool lock_center, std::optional<Rect> limits) {
  if (stage_) stage_->start_drag(*this, lock_center, limits);
}

void Clip::stop_drag() {
  if (stage_) stage_->stop_drag(*this);
}

}  // namespace orvik::rt
