// The map's markers, their places along the path and the play button.
#include "game/adventure_map.h"

#include <cmath>
#include <numbers>

#include "ui/button.h"

namespace orvik::game {
namespace {

void disc(rt::Graphics& g, double r, uint32_t rgb, double alpha = 100) {
  g.begin_fill(rgb, alpha);
  constexpr int kSides = 24;
  for (int k = 0; k <= kSides; ++k) {
    const double a = 2 * std::numbers::pi * k / kSides;
    if (k == 0) {
      g.move_to(r * std::cos(a), r * std::sin(a));
    } else {
      g.line_to(r * std::cos(a), r * std::sin(a));
    }
  }
  g.end_fill();
}

// A marker's place: each level is a row of the path, the rows running left and right in turn,
// so the path winds down the parchment; 11-1 stands alone at the end.
rt::Point marker_place(int lv, int slv) {
  constexpr double kTop = 62, kRowStep = 44, kLeft = 150, kColStep = 84;
  const double y = kTop + kRowStep * (lv - 1);
  const int col = (lv % 2 == 1) ? slv - 1 : 6 - (slv - 1);
  return {kLeft + kColStep * col, y};
}

}  // namespace

MapMarker::MapMarker() : rt::Clip(kMarkerFrames) {
  auto& g = graphics();
  disc(g, 15, 0x3A220A);
  disc(g, 12, 0xE0B040);
  disc(g, 7, 0x8A4A10);
  txt_ = create<rt::TextField>("txt", 1, 60, 20,
                               rt::TextStyle{.size = 14, .bold = true, .color = 0xFFF2C0, .align = rt::Align::Left,
                                             .outline = 2, .outline_color = 0x2A1A08});
  // Beside the marker, in the gap before the next one on its row.
  txt_->x = 17;
  txt_->y = -10;
  txt_->visible = false;
  on_frame(kMarkerFrames, [this] { goto_and_play(2); });
  // The loop swells and fades the marker; at rest it is plain.
  on_enter_frame = [this] {
    const int f = current_frame();
    if (f < 2) {
      xscale = yscale = 100;
      brightness = 100;
      return;
    }
    const double phase = std::sin(std::numbers::pi * (f - 2) / (kMarkerFrames - 2));
    xscale = yscale = 100 + 35 * phase;
    brightness = 100 + 60 * phase;
  };
  goto_and_stop(1);
}

void MapMarker::rest() {
  goto_and_stop(1);
  txt_->visible = false;
}

void MapMarker::blink(const std::string& label) {
  txt_->set_text(label);
  txt_->visible = true;
  visible = true;
  goto_and_play(2);
}

AdventureMap::AdventureMap() : rt::Clip(1) {
  symbol = "adventure_map";  // the parchment; the path and markers are drawn over it
  auto& g = create<rt::Clip>("path", 1)->graphics();
  int depth = 10;
  auto add = [&](int lv, int slv) {
    auto* m = create<MapMarker>(std::to_string(lv) + "-" + std::to_string(slv), depth++);
    const rt::Point p = marker_place(lv, slv);
    m->x = p.x;
    m->y = p.y;
    m->visible = false;
    markers_.push_back(m);
  };
  for (int lv = 1; lv <= kAdventureLevels; ++lv) {
    for (int slv = 1; slv <= sublevels_in(lv); ++slv) add(lv, slv);
  }
  add(kAdventureLevels + 1, 1);
  // The path joins the markers in order.
  g.line_style(4, 0x7A4E1C, 80);
  for (size_t k = 0; k < markers_.size(); ++k) {
    if (k == 0) {
      g.move_to(markers_[k]->x, markers_[k]->y);
    } else {
      g.line_to(markers_[k]->x, markers_[k]->y);
    }
  }
  play_btn_ = ui::make_button(*this, "play_btn", 200, 330, 555, 140, 30, "Играть");
  play_btn_->on_press = [this] {
    if (on_press) on_press();
  };
  play_btn_->on_release = [this] {
    play_btn_->visible = false;
    if (on_play) on_play();
  };
}

MapMarker* AdventureMap::marker(const std::string& label) const {
  return dynamic_cast<MapMarker*>(child_ptr(label));
}

SubLevel AdventureMap::init(int level) {
  for (MapMarker* m : markers_) {
    m->rest();
    m->visible = false;
  }
  const int steps = std::clamp(level, 1, kLastLevel) - 1;
  for (int n = 1; n <= steps; ++n) {
    if (MapMarker* m = marker(label_of(sublevel_of(n)))) m->visible = true;
  }
  const SubLevel now = sublevel_of(level);
  if (MapMarker* m = marker(label_of(now))) m->blink(label_of(now));
  return now;
}

}  // namespace orvik::game
