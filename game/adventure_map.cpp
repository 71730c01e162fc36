// The map's markers, their places along the path and the play button.
#include "game/adventure_map.h"

#include <cmath>
#include <numbers>

#include "ui/button.h"

namespace orvik::game {
namespace {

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
  symbol = "map_marker";  // a gold scarab medallion; frames 2..22 glow in a pulse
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
  // The map stands at the stage's centre; its pictures are drawn in stage coordinates, so
  // everything on it is placed back by that much.
  x = kMapOrigin.x;
  y = kMapOrigin.y;
  auto stage_picture = [this](const char* name, int depth, const char* art) {
    auto* c = create<rt::Clip>(name, depth);
    c->symbol = art;
    c->x = -kMapOrigin.x;
    c->y = -kMapOrigin.y;
  };
  stage_picture("parchment", 0, "adventure_map");
  // The road winding through the markers' places (drawn to match marker_place).
  stage_picture("path", 1, "map_path");
  int depth = 10;
  auto add = [&](int lv, int slv) {
    auto* m = create<MapMarker>(std::to_string(lv) + "-" + std::to_string(slv), depth++);
    const rt::Point p = marker_place(lv, slv);
    m->x = p.x - kMapOrigin.x;
    m->y = p.y - kMapOrigin.y;
    m->visible = false;
    markers_.push_back(m);
  };
  for (int lv = 1; lv <= kAdventureLevels; ++lv) {
    for (int slv = 1; slv <= sublevels_in(lv); ++slv) add(lv, slv);
  }
  add(kAdventureLevels + 1, 1);
  play_btn_ = ui::make_button(*this, "play_btn", 200, 330 - kMapOrigin.x, 555 - kMapOrigin.y, 140, 30, "Играть");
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
