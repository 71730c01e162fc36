// Stage: owns the clip tree, runs the tick, routes input, and carries the host channel, the root
// variables, the symbol registry, the tweens and the random generator.
//
// One tick (1/25 s) runs these phases, always in this order:
//   1. Input.    The events queued since the last tick, in arrival order. For each mouse event:
//                the pointer moves (and a dragged clip follows it), then every clip with a
//                mouse handler of that kind gets it (tree order, see below), then the button
//                logic: press goes to the topmost enabled button under the pointer; release goes
//                to the pressed button (on_release over it, on_release_outside elsewhere);
//                roll-over/roll-out follow the topmost button under the pointer. A button with
//                the frame labels "_up", "_over" and "_down" goes to them by itself. Key presses go
//                to the focused text field first, then to every clip with on_key_down; key
//                releases to every clip with on_key_up.
//   2. Per-tick handlers. Every clip's on_enter_frame, in tree order.
//   3. Tweens.   Every tween that was running when the tick began takes one step, in the order
//                they were started (so a tween's first step comes on the tick after it starts).
//   4. Timelines. Every playing clip advances one frame (the last frame wraps to 1) and runs the
//                script of the frame it enters, in tree order, so a parent's script runs before
//                its children's.
//   5. Roll-over/roll-out are checked again (clips may have moved under a still pointer); clips
//      removed during the tick are destroyed.
//
// Tree order: a clip before its children, children by ascending depth. Each phase works on a
// snapshot: clips added during a phase wait for the next tick; clips removed are skipped.
//
// Scripts: every handler, frame script and callback runs as a "script". While a script runs,
// entering a frame (a goto, a new clip) only queues that frame's script; the queue runs when the
// outermost script ends, each entry only if its clip still stands on that frame. Commands sent
// with fscommand are handed to the host in order when the outermost script ends.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/input.h"
#include "runtime/random.h"
#include "runtime/tween.h"
#include "runtime/value.h"

namespace orvik::rt {

class TextField;

inline constexpr double kStageWidth = 800;
inline constexpr double kStageHeight = 600;
inline constexpr int kTicksPerSecond = 25;

class Stage {
 public:
  using HostHandler = std::function<void(const std::string& command, const std::string& arg)>;
  using ArtBounds = std::function<Rect(const std::string& symbol, int frame)>;

  Stage();
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // The root clip (by default an empty one-frame clip). Replacing it removes the old tree.
  Clip& root() { return *root_; }
  const Clip& root() const { return *root_; }
  void set_root(ClipPtr root);

  // ---- ticks and input ----------------------------------------------------------------------
  void tick();
  uint64_t ticks() const { return ticks_; }
  void push_input(InputEvent ev) { input_.push_back(std::move(ev)); }
  Point pointer() const { return pointer_; }
  // The topmost enabled button at a stage point: the one a press there would go to.
  Clip* button_at(Point p) const;
  // The button the pointer was over when the last tick ended (what button_at(pointer()) gave
  // then); nullptr for none.
  Clip* hovered() const;
  bool mouse_is_down() const { return mouse_down_; }

  // ---- scripts ------------------------------------------------------------------------------
  // Runs `fn` as a script (see the header comment). Use it for any call into the movie from
  // outside a tick.
  void run_script(const std::function<void()>& fn);
  bool in_script() const { return script_depth_ > 0; }

  // ---- host channel -------------------------------------------------------------------------
  void fscommand(const std::string& command, const std::string& arg);
  void set_host(HostHandler h) { host_ = std::move(h); }
  // The host writes a root variable (always text).
  void set_variable(const std::string& name, const std::string& text);

  // ---- root variables -----------------------------------------------------------------------
  Value var(const std::string& name) const;
  void set_var(const std::string& name, Value v);
  const std::map<std::string, Value>& vars() const { return vars_; }

  // ---- symbols ------------------------------------------------------------------------------
  void register_symbol(const std::string& linkage, Clip::Factory factory);
  bool has_symbol(const std::string& linkage) const { return symbols_.count(linkage) != 0; }
  ClipPtr make_symbol(const std::string& linkage) const;

  // ---- tweens, random -----------------------------------------------------------------------
  // Starts a tween of a property of `clip`; the property takes `from` at once.
  std::shared_ptr<Tween> tween(Clip& clip, TweenProperty prop, Easing easing, double from, double to,
                               int frames);
  Random& random() { return random_; }
  int random(int n) { return random_(n); }

  // ---- focus --------------------------------------------------------------------------------
  void set_focus(TextField* field);
  TextField* focus() const;

  // ---- art bounds for width/height (given by whoever knows the art) --------------------------
  void set_art_bounds(ArtBounds f) { art_bounds_ = std::move(f); }
  Rect art_bounds(const std::string& symbol, int frame) const;

  // ---- screens ------------------------------------------------------------------------------
  // The movie says a new screen starts here (a menu page, the map, a board, the logic mode): the
  // window fades from the old screen over the first frames of the new one. Only the window's
  // drawing reads it; nothing in the movie waits for the fade. Cuts within one tick count once.
  void cut();
  uint64_t cuts() const { return cuts_; }

  // The clip every mouse move drags, if any.
  Clip* dragging() const;

  // The runtime's version text as the movie reads it: platform, a blank, then major, minor,
  // build and revision separated by commas.
  const std::string& version_text() const { return version_text_; }
  void set_version_text(std::string v) { version_text_ = std::move(v); }

 private:
  friend class Clip;
  struct DragState {
    ClipRef clip;
    Point offset;
    std::optional<Rect> limits;
  };
  struct QueuedScript {
    ClipRef clip;
    int frame;
  };

  void queue_frame_script(Clip& clip, int frame);
  void drain();
  void bury(ClipPtr clip);
  // A clip was added to the tree, taken off it or moved to another depth.
  void reshaped() { ++shape_; }
  void start_drag(Clip& clip, bool lock_center, std::optional<Rect> limits);
  void stop_drag(Clip& clip);
  void update_drag();

  void handle(const InputEvent& ev);
  void handle_mouse(const InputEvent& ev);
  void handle_key(const KeyEvent& k);
  void handle_text(const std::string& text);
  void update_hover();
  Clip* button_under_pointer() const;
  TextField* field_under_pointer() const;

  void for_each_in_tree(const std::function<void(Clip&)>& fn);
  static void collect(Clip& c, std::vector<Clip*>& out);

  ClipPtr root_;
  std::deque<InputEvent> input_;
  Point pointer_;
  bool mouse_down_ = false;
  uint64_t ticks_ = 0;
  uint64_t cuts_ = 0;
  uint64_t cut_tick_ = 0;

  int script_depth_ = 0;
  std::deque<QueuedScript> script_queue_;
  std::vector<std::pair<std::string, std::string>> commands_;
  HostHandler host_;

  std::map<std::string, Value> vars_;
  std::map<std::string, Clip::Factory> symbols_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  Random random_;

  ClipRef hover_, pressed_;
  ClipRef focus_;
  DragState drag_;
  ArtBounds art_bounds_;
  std::vector<ClipPtr> graveyard_;
  // for_each_in_tree's list, and the tree's shape it was made for.
  std::vector<Clip*> walk_list_;
  uint64_t shape_ = 1, walk_shape_ = 0;
  std::string version_text_ = "LNX 8,0,0,0";
};

}  // namespace orvik::rt
