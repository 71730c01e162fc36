// Clip: one node of the display list — a timeline of numbered frames with scripts, children by
// depth, the drawing properties, handlers for ticks, mouse, buttons and keys, and line drawing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/graphics.h"
#include "runtime/input.h"

namespace orvik::rt {

class Clip;
class Stage;
class TextField;
using ClipPtr = std::shared_ptr<Clip>;
using Handler = std::function<void()>;

// A weak handle to a clip. Once the clip is removed the handle reads as empty and as having no
// frame number, which is how the board tells a gone bug from a present one.
class ClipRef {
 public:
  ClipRef() = default;
  explicit ClipRef(const ClipPtr& c) : ptr_(c) {}
  Clip* get() const;
  explicit operator bool() const { return get() != nullptr; }
  Clip* operator->() const { return get(); }
  Clip& operator*() const { return *get(); }
  // The current frame, or 0 when the clip is gone.
  int frame() const;
  bool has_frame() const { return frame() > 0; }
  template <class T>
  T* as() const {
    return dynamic_cast<T*>(get());
  }
  bool operator==(const ClipRef& o) const { return get() == o.get(); }

 private:
  std::weak_ptr<Clip> ptr_;
};

// A clip's children read where they are, as plain pointers, in the order of the map iterator `It`.
template <class It>
class ChildRange {
 public:
  class iterator {
   public:
    explicit iterator(It it) : it_(it) {}
    Clip* operator*() const { return it_->second.get(); }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const iterator& o) const { return it_ != o.it_; }

   private:
    It it_;
  };
  ChildRange(It first, It last) : first_(first), last_(last) {}
  iterator begin() const { return iterator(first_); }
  iterator end() const { return iterator(last_); }

 private:
  It first_, last_;
};

class Clip : public std::enable_shared_from_this<Clip> {
  using ChildMap = std::map<int, ClipPtr>;

 public:
  using Script = std::function<void()>;
  using Factory = std::function<ClipPtr()>;

  explicit Clip(int frames = 1);
  virtual ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  // ---- identity and tree ------------------------------------------------------------------
  const std::string& name() const { return name_; }
  int depth() const { return depth_; }
  Clip* parent() const { return parent_; }
  Stage* stage() const { return stage_; }
  bool removed() const { return removed_; }
  ClipRef ref() { return ClipRef(shared_from_this()); }
  // Dotted path from the root, e.g. "root.menu.ok_btn".
  std::string path() const;
  // The clip as a text field, or nullptr: the renderer asks this of every clip on every tick,
  // where a dynamic_cast (through the shared-from-this base) took a twelfth of that walk.
  virtual TextField* as_text_field() { return nullptr; }
  virtual const TextField* as_text_field() const { return nullptr; }

  // Attaches a clip made from the stage's symbol registry at `depth`, replacing whatever stood
  // there. An unknown linkage name (or a clip outside any stage) gives an empty handle.
  ClipRef attach(const std::string& linkage, const std::string& name, int depth);
  // Adds a clip made by the caller; the same depth rules.
  ClipRef add_child(ClipPtr child, const std::string& name, int depth);
  template <class T, class... Args>
  T* create(const std::string& name, int depth, Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    add_child(std::move(c), name, depth);
    return raw;
  }
  ClipRef create_empty(const std::string& name, int depth);

  // The child of that instance name (the one at the lowest depth if several share it).
  ClipRef child(const std::string& name) const;
  Clip* child_ptr(const std::string& name) const;
  ClipRef child_at(int depth) const;
  // Children in drawing order, lowest depth first.
  std::vector<Clip*> children() const;
  std::vector<ClipPtr> children_snapshot() const;
  // The same without a copy, lowest depth first or topmost first: for walks that add and remove
  // no clip on the way (drawing, hit tests), which run over the whole tree every tick.
  ChildRange<ChildMap::const_iterator> children_in_place() const { return {children_.begin(), children_.end()}; }
  ChildRange<ChildMap::const_reverse_iterator> children_top_first() const {
    return {children_.rbegin(), children_.rend()};
  }
  std::size_t child_count() const { return children_.size(); }
  int next_highest_depth() const;

  // Takes the clip (and everything in it) off the display list. Safe from inside its own
  // handlers: the object lives until the end of the tick, its handles read as gone at once.
  void remove();
  // Moves to `depth`; a sibling standing there takes this clip's old depth.
  void swap_depths(int depth);
  void swap_depths(Clip& sibling);

  // ---- timeline -----------------------------------------------------------------------------
  int current_frame() const { return frame_; }
  int total_frames() const { return frames_; }
  bool playing() const { return playing_; }
  void set_total_frames(int n);
  void add_label(const std::string& label, int frame);
  // The frame of a label, or 0.
  int label_frame(const std::string& label) const;
  // The label of the current frame, or "".
  std::string current_label() const;
  // The script run whenever the clip enters `frame`.
  void on_frame(int frame, Script script);
  // A child that exists while the timeline stands on frames from..to; created anew on entering
  // that span, removed on leaving it.
  void place(int from, int to, const std::string& name, int depth, Factory factory);

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void goto_and_stop(int frame);
  void goto_and_play(int frame);
  // By label; an unknown label leaves the clip where it is (and does not change playing).
  void goto_and_stop(const std::string& label);
  void goto_and_play(const std::string& label);
  void next_frame();
  void prev_frame();

  // ---- properties ---------------------------------------------------------------------------
  double x = 0, y = 0;
  double xscale = 100, yscale = 100;  // percent
  double rotation = 0;                // degrees, clockwise
  double alpha = 100;                 // percent
  double brightness = 100;            // percent multiplier of the colours (pulsing)
  bool visible = true;

  // The art symbol drawn for this clip, on its current frame (or on art_frame when set).
  std::string symbol;
  int art_frame = 0;
  // The size a stretchable symbol (panels, buttons) is drawn at, in the clip's units.
  std::optional<Point> art_size;
  // The renderer's note of the scale the art was drawn at on the latest tick it was drawn, and
  // on the one before that, and from which tick on it is at rest if it changes no more: it tells
  // art whose scale changes from tick to tick from art at rest.
  struct DrawnScale {
    double latest = 0, before = 0;
    uint64_t tick = 0, rests_from = 0;
  } drawn_scale;
  // What the renderer made of the clip's art in the frame it last drew, kept here for the next
  // frame (the runtime only holds it).
  struct DrawnNote {
    virtual ~DrawnNote() = default;
  };
  std::unique_ptr<DrawnNote> drawn_note;

  Matrix transform() const { return Matrix::from_properties(x, y, xscale, yscale, rotation); }
  Matrix world_transform() const;
  Point local_to_global(Point p) const { return world_transform().apply(p); }
  Point global_to_local(Point p) const;
  // The pointer in this clip's own coordinates.
  Point mouse() const;
  // Bounds in the parent's coordinates (art, drawing, text and children together).
  Rect bounds_in_parent() const;
  // Bounds in this clip's own coordinates.
  virtual Rect local_bounds() const;
  double width() const { return bounds_in_parent().width(); }
  double height() const { return bounds_in_parent().height(); }
  // Scales the clip so that it becomes w wide / h high.
  void set_width(double w);
  void set_height(double h);
  // Is the stage point over this clip's button area (or bounds, when it has no hit area)?
  bool hit_test(Point stage_point) const;

  // ---- events -------------------------------------------------------------------------------
  Handler on_enter_frame;  // every tick while set
  Handler on_mouse_down, on_mouse_up, on_mouse_move;  // every clip with one, pointer anywhere
  std::function<void(const KeyEvent&)> on_key_down, on_key_up;
  // While it returns an aim, the keyboard steps the pointer round that aim's points instead of
  // from button to button (the topmost clip with one in tree order wins).
  std::function<std::optional<KeyAim>()> key_aim;
  // Button behaviour: any of these makes the clip a button for the pointer.
  Handler on_press, on_release, on_release_outside, on_roll_over, on_roll_out;
  bool button_enabled = true;
  // The button's area in the clip's coordinates; without one the clip's bounds are used.
  std::optional<Rect> hit_area;
  bool is_button() const {
    return button_enabled && (on_press || on_release || on_release_outside || on_roll_over || on_roll_out);
  }

  // Drags the clip with the pointer, its origin kept inside `limits` (parent coordinates).
  void start_drag(bool lock_center = false, std::optional<Rect> limits = std::nullopt);
  void stop_drag();

  // ---- drawing ------------------------------------------------------------------------------
  // A mask: a rectangle in the clip's own units outside which neither the clip nor anything in
  // it is drawn (a board keeps the bugs knocked off it from tumbling over the rest of the
  // screen). Masks of nested clips intersect. A turned clip masks to the upright box round its
  // turned rectangle. Hit tests and bounds take no notice of it.
  void set_mask(const Rect& r) { mask_ = r; }
  void clear_mask() { mask_.reset(); }
  const std::optional<Rect>& mask() const { return mask_; }

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  // For the renderer: anything it wants to keep with this clip between frames.
  std::shared_ptr<void> render_cache;

 protected:
  // Hooks for subclasses.
  virtual void on_removed() {}

 private:
  friend class Stage;
  friend class ClipRef;
  struct Placement {
    int from, to, depth;
    std::string name;
    Factory factory;
    ClipRef instance;
  };

  void enter_frame(int frame);  // sets the frame, reconciles placements, queues its script
  void set_stage(Stage* s);
  void mark_removed();
  void detach_child(Clip* c);
  void first_frame_entered();  // runs when the clip joins a stage

  std::string name_;
  int depth_ = 0;
  Clip* parent_ = nullptr;
  Stage* stage_ = nullptr;
  bool removed_ = false;
  bool started_ = false;
  ChildMap children_;

  int frame_ = 1;
  int frames_ = 1;
  bool playing_ = false;
  std::map<std::string, int> labels_;
  std::map<int, Script> scripts_;
  std::vector<Placement> placements_;

  Graphics graphics_;
  std::optional<Rect> mask_;
};

}  // namespace orvik::rt
