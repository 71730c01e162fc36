// Stage: the tick, script queue, host channel and input routing.
#include "runtime/stage.h"

#include <algorithm>

#include "runtime/text_field.h"

namespace orvik::rt {

Stage::Stage() : root_(std::make_shared<Clip>()) {
  root_->name_ = "root";
  root_->set_stage(this);
}

Stage::~Stage() {
  tweens_.clear();
  root_.reset();
  graveyard_.clear();
}

void Stage::set_root(ClipPtr root) {
  if (!root || root == root_) return;
  root_->mark_removed();
  bury(std::move(root_));
  root_ = std::move(root);
  root_->name_ = "root";
  root_->parent_ = nullptr;
  root_->set_stage(this);
}

// ---- scripts ------------------------------------------------------------------------------

void Stage::run_script(const std::function<void()>& fn) {
  ++script_depth_;
  fn();
  --script_depth_;
  if (script_depth_ == 0) drain();
}

void Stage::queue_frame_script(Clip& clip, int frame) {
  if (!clip.scripts_.count(frame)) return;
  script_queue_.push_back({clip.ref(), frame});
  if (script_depth_ == 0) drain();
}

void Stage::drain() {
  ++script_depth_;
  while (!script_queue_.empty()) {
    QueuedScript q = std::move(script_queue_.front());
    script_queue_.pop_front();
    Clip* c = q.clip.get();
    if (!c || c->frame_ != q.frame) continue;
    auto it = c->scripts_.find(q.frame);
    if (it == c->scripts_.end()) continue;
    Clip::Script s = it->second;  // the script may replace its own entry
    s();
  }
  --script_depth_;
  // Commands leave after the scripts that sent them; the host may answer at once.
  while (!commands_.empty()) {
    auto batch = std::move(commands_);
    commands_.clear();
    for (const auto& [cmd, arg] : batch) {
      if (host_) host_(cmd, arg);
    }
  }
}

void Stage::fscommand(const std::string& command, const std::string& arg) {
  commands_.emplace_back(command, arg);
  if (script_depth_ == 0) drain();
}

void Stage::set_variable(const std::string& name, const std::string& text) { vars_[name] = Value(text); }

Value Stage::var(const std::string& name) const {
  auto it = vars_.find(name);
  return it == vars_.end() ? Value() : it->second;
}

void Stage::set_var(const std::string& name, Value v) { vars_[name] = std::move(v); }

// ---- symbols, tweens, art -----------------------------------------------------------------

void Stage::register_symbol(const std::string& linkage, Clip::Factory factory) { symbols_[linkage] = std::move(factory); }

ClipPtr Stage::make_symbol(const std::string& linkage) const {
  auto it = symbols_.find(linkage);
  return it == symbols_.end() || !it->second ? nullptr : it->second();
}

std::shared_ptr<Tween> Stage::tween(Clip& clip, TweenProperty prop, Easing easing, double from, double to, int frames) {
  auto t = std::make_shared<Tween>(clip, prop, easing, from, to, frames);
  tweens_.push_back(t);
  return t;
}

Rect Stage::art_bounds(const std::string& symbol, int frame) const {
  return art_bounds_ ? art_bounds_(symbol, frame) : Rect::none();
}

void Stage::bury(ClipPtr clip) {
  graveyard_.push_back(std::move(clip));
  reshaped();
}

// ---- the tick -----------------------------------------------------------------------------

void Stage::collect(Clip& c, std::vector<Clip*>& out) {
  for (Clip* child : c.children_in_place()) {
    out.push_back(child);
    collect(*child, out);
  }
}

void Stage::for_each_in_tree(const std::function<void(Clip&)>& fn) {
  // The tree as it stands when the walk starts. Plain pointers are enough: a clip that a handler
  // takes off the tree on the way is buried, kept until the tick ends, and skipped here; one it
  // adds waits for the next walk. The list is kept for the next walk, which takes it as it is
  // while no clip has been added, taken off or moved to another depth since (a walk started
  // inside a handler makes its own).
  std::vector<Clip*> all = std::move(walk_list_);
  if (walk_shape_ != shape_ || all.empty()) {
    all.clear();
    all.push_back(root_.get());
    collect(*root_, all);
  }
  const uint64_t shape = shape_;
  for (Clip* c : all) {
    if (!c->removed_) fn(*c);
  }
  walk_list_ = std::move(all);
  walk_shape_ = shape;
}

void Stage::cut() {
  // A screen change often takes several steps in one tick (the old clip goes, the new one comes,
  // its first page shows): they are one cut.
  if (cuts_ > 0 && cut_tick_ == ticks_) return;
  ++cuts_;
  cut_tick_ = ticks_;
}

void Stage::tick() {
  ++ticks_;
  const auto running = tweens_;  // a tween takes its first step on the tick after it starts
  while (!input_.empty()) {
    InputEvent ev = std::move(input_.front());
    input_.pop_front();
    handle(ev);
  }

  for_each_in_tree([this](Clip& c) {
    if (Handler h = c.on_enter_frame) run_script(h);
  });

  for (const auto& t : running) {
    if (t->running()) run_script([&t] { t->step(); });
  }
  std::erase_if(tweens_, [](const auto& t) { return !t->running(); });

  for_each_in_tree([](Clip& c) {
    if (!c.playing_ || c.frames_ < 2) return;
    c.enter_frame(c.frame_ >= c.frames_ ? 1 : c.frame_ + 1);
  });

  update_hover();
  graveyard_.clear();
}

// ---- input --------------------------------------------------------------------------------

void Stage::handle(const InputEvent& ev) {
  switch (ev.kind) {
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
      handle_mouse(ev);
      break;
    case InputEvent::Kind::KeyDown:
      handle_key(ev.key);
      break;
    case InputEvent::Kind::KeyUp:
      for_each_in_tree([this, &ev](Clip& c) {
        if (auto h = c.on_key_up) run_script([&h, &ev] { h(ev.key); });
      });
      break;
    case InputEvent::Kind::Text:
      handle_text(ev.text);
      break;
  }
}

namespace {

// A button clip with the frame labels "_up", "_over" and "_down" shows them by itself.
void show_state(Clip* c, const char* label) {
  if (c && c->label_frame(label)) c->goto_and_stop(label);
}

}  // namespace

void Stage::handle_mouse(const InputEvent& ev) {
  pointer_ = {ev.x, ev.y};
  update_drag();
  Handler Clip::*which = ev.kind == InputEvent::Kind::MouseMove   ? &Clip::on_mouse_move
                         : ev.kind == InputEvent::Kind::MouseDown ? &Clip::on_mouse_down
                                                                  : &Clip::on_mouse_up;
  if (ev.kind == InputEvent::Kind::MouseDown) mouse_down_ = true;
  if (ev.kind == InputEvent::Kind::MouseUp) mouse_down_ = false;
  for_each_in_tree([this, which](Clip& c) {
    if (Handler h = c.*which) run_script(h);
  });

  if (ev.kind == InputEvent::Kind::MouseDown) {
    set_focus(field_under_pointer());
    if (Clip* b = button_under_pointer()) {
      pressed_ = b->ref();
      show_state(b, "_down");
      if (Handler h = b->on_press) run_script(h);
    }
  } else if (ev.kind == InputEvent::Kind::MouseUp) {
    Clip* p = pressed_.get();
    pressed_ = {};
    if (p && p->is_button()) {
      const bool over = button_under_pointer() == p;
      show_state(p, over ? "_over" : "_up");
      Handler h = over ? p->on_release : p->on_release_outside;
      if (h) run_script(h);
    }
  }
  update_hover();
}

void Stage::update_hover() {
  Clip* now = button_under_pointer();
  Clip* before = hover_.get();
  if (now == before) return;
  hover_ = now ? now->ref() : ClipRef();
  if (before && before->is_button()) {
    show_state(before, "_up");
    if (Handler h = before->on_roll_out) run_script(h);
  }
  if (now) {
    show_state(now, pressed_.get() == now ? "_down" : "_over");
    if (Handler h = now->on_roll_over) run_script(h);
  }
}

namespace {

bool shown(const Clip& c) {
  for (const Clip* p = &c; p; p = p->parent()) {
    if (!p->visible) return false;
  }
  return true;
}

// Topmost first: a clip's children (highest depth first) lie above the clip itself.
template <class Want>
Clip* topmost(Clip& c, const Want& want) {
  if (!c.visible) return nullptr;
  for (Clip* kid : c.children_top_first()) {
    if (Clip* hit = topmost(*kid, want)) return hit;
  }
  return want(c) ? &c : nullptr;
}

}  // namespace

Clip* Stage::button_under_pointer() const { return button_at(pointer_); }

Clip* Stage::button_at(Point p) const {
  return topmost(*root_, [p](Clip& c) { return c.is_button() && c.hit_test(p); });
}

Clip* Stage::hovered() const {
  Clip* c = hover_.get();
  return c && !c->removed() ? c : nullptr;
}

TextField* Stage::field_under_pointer() const {
  Clip* c = topmost(*root_, [this](Clip& candidate) {
    auto* f = candidate.as_text_field();
    return f && (f->editable || f->selectable) && f->hit_test(pointer_);
  });
  return c ? c->as_text_field() : nullptr;
}

void Stage::handle_key(const KeyEvent& k) {
  if (TextField* f = focus()) run_script([f, &k] { f->key(k); });
  for_each_in_tree([this, &k](Clip& c) {
    if (auto h = c.on_key_down) run_script([&h, &k] { h(k); });
  });
}

void Stage::handle_text(const std::string& text) {
  if (TextField* f = focus()) run_script([f, &text] { f->insert_text(text); });
}

void Stage::set_focus(TextField* field) {
  if (field && (!shown(*field) || field->removed())) field = nullptr;
  focus_ = field ? field->ref() : ClipRef();
}

TextField* Stage::focus() const { return static_cast<TextField*>(focus_.get()); }

// ---- drag ---------------------------------------------------------------------------------

Clip* Stage::dragging() const { return drag_.clip.get(); }

void Stage::start_drag(Clip& clip, bool lock_center, std::optional<Rect> limits) {
  drag_.clip = clip.ref();
  drag_.limits = limits;
  drag_.offset = {};
  if (!lock_center) {
    const Point p = clip.parent() ? clip.parent()->global_to_local(pointer_) : pointer_;
    drag_.offset = {clip.x - p.x, clip.y - p.y};
  }
  update_drag();
}

void Stage::stop_drag(Clip& clip) {
  if (drag_.clip.get() == &clip) drag_ = {};
}

void Stage::update_drag() {
  Clip* c = drag_.clip.get();
  if (!c) return;
  const Point p = c->parent() ? c->parent()->global_to_local(pointer_) : pointer_;
  double nx = p.x + drag_.offset.x, ny = p.y + drag_.offset.y;
  if (drag_.limits) {
    nx = std::clamp(nx, drag_.limits->x0, std::max(drag_.limits->x0, drag_.limits->x1));
    ny = std::clamp(ny, drag_.limits->y0, std::max(drag_.limits->y0, drag_.limits->y1));
  }
  c->x = nx;
  c->y = ny;
}

}  // namespace orvik::rt
