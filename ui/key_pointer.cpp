// KeyPointer: arrows to pointer moves, Return and Space to the left button.
#include "ui/key_pointer.h"

#include <cmath>
#include <functional>
#include <limits>

#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace orvik::ui {
namespace {

constexpr double kSideWeight = 3;       // a step off to the side counts three times a step ahead
constexpr double kSamePlace = 1;        // pixels within which the pointer stands on a place
constexpr double kBackdropShare = 0.5;  // a button over half the stage is a backdrop, not a control

bool shown(const rt::Clip& c) {
  for (const rt::Clip* p = &c; p; p = p->parent()) {
    if (!p->visible) return false;
  }
  return true;
}

void collect_buttons(rt::Clip& c, const rt::Stage& stage, std::vector<rt::Point>& out) {
  if (!c.visible) return;
  if (c.is_button()) {
    const rt::Rect r = c.world_transform().map_rect(c.hit_area ? *c.hit_area : c.local_bounds());
    const rt::Point centre{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
    const bool backdrop = r.width() * r.height() > kBackdropShare * rt::kStageWidth * rt::kStageHeight;
    const bool on_stage = centre.x >= 0 && centre.x <= rt::kStageWidth && centre.y >= 0 && centre.y <= rt::kStageHeight;
    // Only a button a click there would reach: not one under a dimmed layer or another button.
    if (!backdrop && on_stage && stage.button_at(centre) == &c) out.push_back(centre);
  }
  for (rt::Clip* child : c.children()) collect_buttons(*child, stage, out);
}

bool is_arrow(rt::Key k) { return k == rt::Key::Left || k == rt::Key::Right || k == rt::Key::Up || k == rt::Key::Down; }

}  // namespace

std::optional<rt::Point> next_place(rt::Point from, double dx, double dy, const std::vector<rt::Point>& places) {
  std::optional<rt::Point> best, nearest;
  double best_cost = std::numeric_limits<double>::infinity(), nearest_distance = best_cost;
  bool on_a_place = false;
  for (const rt::Point& p : places) {
    const double ox = p.x - from.x, oy = p.y - from.y;
    const double distance = std::hypot(ox, oy);
    if (distance <= kSamePlace) on_a_place = true;
    if (distance < nearest_distance) {
      nearest_distance = distance;
      nearest = p;
    }
    const double ahead = ox * dx + oy * dy;
    if (ahead <= kSamePlace) continue;
    const double cost = ahead + kSideWeight * std::abs(ox * dy - oy * dx);
    if (cost < best_cost) {
      best_cost = cost;
      best = p;
    }
  }
  if (best) return best;
  return on_a_place ? std::nullopt : nearest;
}

KeyPointer::KeyPointer() {
  on_key_down = [this](const rt::KeyEvent& k) { key_down(k); };
  on_key_up = [this](const rt::KeyEvent& k) { key_up(k); };
}

rt::Point KeyPointer::pointer() const {
  const rt::Stage* s = stage();
  return s && s->ticks() == sent_tick_ ? sent_ : (s ? s->pointer() : rt::Point{});
}

std::optional<rt::KeyAim> KeyPointer::aim() const {
  std::optional<rt::KeyAim> found;
  // The last clip in tree order with an aim lies on top.
  std::function<void(const rt::Clip&)> walk = [&](const rt::Clip& c) {
    if (!c.visible) return;
    if (c.key_aim) {
      if (auto a = c.key_aim(); a && !a->points.empty()) found = std::move(a);
    }
    for (const rt::Clip* child : c.children()) walk(*child);
  };
  if (const rt::Stage* s = stage()) walk(s->root());
  return found;
}

std::vector<rt::Point> KeyPointer::buttons() const {
  std::vector<rt::Point> out;
  if (rt::Stage* s = stage()) collect_buttons(s->root(), *s, out);
  return out;
}

void KeyPointer::step(double dx, double dy) {
  rt::Stage* s = stage();
  if (!s) return;
  const std::optional<rt::KeyAim> a = aim();
  const std::optional<rt::Point> to = next_place(pointer(), dx, dy, a ? a->points : buttons());
  if (!to) return;
  sent_ = *to;
  sent_tick_ = s->ticks();
  s->push_input(rt::InputEvent::move(to->x, to->y));
}

void KeyPointer::key_down(const rt::KeyEvent& k) {
  rt::Stage* s = stage();
  if (!s || !shown(*this)) return;
  switch (k.key) {
    case rt::Key::Left: step(-1, 0); return;
    case rt::Key::Right: step(1, 0); return;
    case rt::Key::Up: step(0, -1); return;
    case rt::Key::Down: step(0, 1); return;
    default: break;
  }
  // A space typed into a text field is a letter of it, not a press.
  const bool space_presses = !s->focus() && (!aim() || aim()->space_presses);
  const bool press_key = k.key == rt::Key::Return || (k.key == rt::Key::Space && space_presses);
  if (!press_key || k.repeat || held_) return;
  held_ = k.key;
  const rt::Point p = pointer();
  s->push_input(rt::InputEvent::down(p.x, p.y));
}

void KeyPointer::key_up(const rt::KeyEvent& k) {
  rt::Stage* s = stage();
  if (!s || !held_ || k.key != *held_ || is_arrow(k.key)) return;
  held_.reset();
  const rt::Point p = pointer();
  s->push_input(rt::InputEvent::up(p.x, p.y));
}

}  // namespace orvik::ui
