// The map's markers on the road's stops, its landmarks, the marker's walk and the play button.
#include "game/adventure_map.h"

#include <cmath>
#include <numbers>

#include "game/map_layout.h"
#include "game/map_road.h"
#include "runtime/translate.h"
#include "ui/button.h"

namespace orvik::game {
namespace {

// The label on its tag under the blinking marker, held steady while the medallion swells.
constexpr double kLabelW = 60, kLabelH = 20, kTagY = 27;
// The walked road: a dashed trail in red ink behind the marker.
constexpr double kDash = 7, kDashGap = 6;
constexpr uint32_t kTrailInk = 0xB02A18;
// A landmark's flash as it is painted in.
constexpr int kRevealTicks = 14;

rt::Point on_map(rt::Point stage) { return {stage.x - kMapOrigin.x, stage.y - kMapOrigin.y}; }

}  // namespace

// ---- markers -----------------------------------------------------------------------------------

MapMarker::MapMarker() : rt::Clip(kMarkerFrames) {
  symbol = "map_marker";  // a gold scarab medallion; frames 2..22 glow in a pulse
  txt_ = create<rt::TextField>("txt", 1, kLabelW, kLabelH,
                               rt::TextStyle{.size = 14, .bold = true, .color = 0xFFF2C0, .align = rt::Align::Center,
                                             .outline = 2.2, .outline_color = 0x3A1A06});
  tag_ = create<rt::Clip>("tag", 0);
  tag_->symbol = "map_label";
  tag_->visible = false;
  place_label(100);
  txt_->visible = false;
  on_frame(kMarkerFrames, [this] { goto_and_play(2); });
  // The loop swells and brightens the medallion; the label keeps its size and place.
  on_enter_frame = [this] {
    const int f = current_frame();
    const double phase = f < 2 ? 0 : std::sin(std::numbers::pi * (f - 2) / (kMarkerFrames - 2));
    xscale = yscale = 100 + 20 * phase;
    brightness = 100 + 50 * phase;
    place_label(xscale);
  };
  goto_and_stop(1);
}

void MapMarker::place_label(double scale) {
  // Undo the marker's own swelling, so the tag and its text stand still.
  const double undo = 100 / scale;
  for (rt::Clip* c : {static_cast<rt::Clip*>(tag_), static_cast<rt::Clip*>(txt_)}) c->xscale = c->yscale = 100 * undo;
  tag_->x = 0;
  tag_->y = kTagY * undo;
  txt_->x = -kLabelW / 2 * undo;
  txt_->y = (kTagY - kLabelH / 2 - 1) * undo;
}

void MapMarker::rest() {
  goto_and_stop(1);
  txt_->visible = false;
  tag_->visible = false;
}

void MapMarker::blink(const std::string& label) {
  txt_->set_text(label);
  txt_->visible = true;
  tag_->visible = true;
  visible = true;
  goto_and_play(2);
}

// ---- landmarks ---------------------------------------------------------------------------------

MapLandmark::MapLandmark(int level, const char* name, rt::Point caption) : rt::Clip(1), level_(level) {
  // Drawn in stage coordinates, like the parchment.
  symbol = "map_landmark";
  x = -kMapOrigin.x;
  y = -kMapOrigin.y;
  constexpr double kCaptionW = 120;
  caption_ = create<rt::TextField>("caption", 1, kCaptionW, 18,
                                   rt::TextStyle{.size = 12, .bold = true, .color = 0x4A2C0C,
                                                 .align = rt::Align::Center, .outline = 1.6,
                                                 .outline_color = 0xF6E6BC});
  caption_->x = caption.x - kCaptionW / 2;
  caption_->y = caption.y;
  caption_->set_text(rt::tr(name));
  paint(false);
}

void MapLandmark::paint(bool on) {
  painted_ = on;
  art_frame = on ? 2 * level_ : 2 * level_ - 1;
  caption_->alpha = on ? 100 : 55;
}

void MapLandmark::reveal() {
  paint(true);
  flash_ = 0;
  on_enter_frame = [this] {
    ++flash_;
    brightness = 100 + 35 * std::sin(std::numbers::pi * flash_ / kRevealTicks);
    if (flash_ >= kRevealTicks) {
      brightness = 100;
      on_enter_frame = nullptr;
    }
  };
}

// ---- the map -----------------------------------------------------------------------------------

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
    return c;
  };
  stage_picture("parchment", 0, "adventure_map");
  // The road from the camp to the pyramid, a stone at every stop (map_layout.h matches it).
  stage_picture("path", 1, "map_path");
  auto* landmarks = create<rt::Clip>("landmarks", 2);
  int level = 1;
  for (const map_layout::Landmark& l : map_layout::kLandmarks) {
    landmarks_.push_back(landmarks->create<MapLandmark>("landmark" + std::to_string(level), level, level, l.name,
                                                        l.caption));
    ++level;
  }
  trail_ = create<rt::Clip>("trail", 3);
  trail_->x = -kMapOrigin.x;
  trail_->y = -kMapOrigin.y;

  const rt::TextStyle title_style{.size = 21, .bold = true, .color = 0xFFE9A8, .align = rt::Align::Center,
                                  .font = "DejaVu Serif", .outline = 2, .outline_color = 0x3A1206};
  auto* title = create<rt::TextField>("title", 4, 300, 30, title_style);
  title->x = 250 - kMapOrigin.x;
  title->y = 13 - kMapOrigin.y;
  title->set_text(rt::tr("Карта странствий"));
  // Where the road leads: the Great Pyramid, drawn at the top left of the sheet.
  const rt::TextStyle goal_style{.size = 12, .bold = true, .color = 0x6A2A0C, .align = rt::Align::Center,
                                 .multiline = true, .outline = 1.6, .outline_color = 0xF6E6BC};
  auto* goal = create<rt::TextField>("goal", 5, 100, 34, goal_style);
  goal->x = 48 - kMapOrigin.x;
  goal->y = 140 - kMapOrigin.y;
  goal->set_text(rt::tr("Великая\nпирамида"));

  const MapRoad& road = MapRoad::get();
  int depth = 10;
  int stop = 0;
  auto add = [&](int lv, int slv) {
    auto* m = create<MapMarker>(std::to_string(lv) + "-" + std::to_string(slv), depth++);
    const rt::Point p = on_map(road.stop(stop++));
    m->x = p.x;
    m->y = p.y;
    m->visible = false;
    markers_.push_back(m);
  };
  for (int lv = 1; lv <= kAdventureLevels; ++lv) {
    for (int slv = 1; slv <= sublevels_in(lv); ++slv) add(lv, slv);
  }
  add(kAdventureLevels + 1, 1);
  play_btn_ =
      ui::make_button(*this, "play_btn", 200, 330 - kMapOrigin.x, 555 - kMapOrigin.y, 140, 30, rt::tr("Играть"));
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
  const MapRoad& road = MapRoad::get();
  for (size_t k = 0; k < markers_.size(); ++k) {
    MapMarker* m = markers_[k];
    m->rest();
    m->visible = false;
    const rt::Point p = on_map(road.stop(static_cast<int>(k)));
    m->x = p.x;
    m->y = p.y;
  }
  const int steps = std::clamp(level, 1, kLastLevel) - 1;
  for (int n = 1; n <= steps; ++n) {
    if (MapMarker* m = marker(label_of(sublevel_of(n)))) m->visible = true;
  }
  const SubLevel now = sublevel_of(level);
  MapMarker* current = marker(label_of(now));
  if (current) current->blink(label_of(now));

  // The landmarks of the levels reached so far are painted; the one of a level just begun is
  // painted in when the marker gets there.
  to_reveal_ = nullptr;
  for (MapLandmark* l : landmarks_) {
    const bool arriving = l->level() == now.lv && now.slv == 1;
    l->paint(l->level() < now.lv || (l->level() == now.lv && !arriving));
    if (arriving) to_reveal_ = l;
  }

  // The walk from the stop before (from the camp to 1-1) to this one.
  traveller_ = current;
  from_arc_ = steps > 0 ? road.stop_arc(steps - 1) : 0;
  to_arc_ = road.stop_arc(steps);
  travel_tick_ = 0;
  if (traveller_) {
    const rt::Point p = on_map(road.point_at(from_arc_));
    traveller_->x = p.x;
    traveller_->y = p.y;
  }
  draw_trail(from_arc_);
  on_enter_frame = [this] { travel_tick(); };
  return now;
}

void AdventureMap::travel_tick() {
  ++travel_tick_;
  const double arc = travel_arc(from_arc_, to_arc_, travel_tick_);
  if (traveller_) {
    const rt::Point p = on_map(MapRoad::get().point_at(arc));
    traveller_->x = p.x;
    traveller_->y = p.y;
  }
  draw_trail(arc);
  if (!travel_done(travel_tick_)) return;
  if (to_reveal_) to_reveal_->reveal();
  to_reveal_ = nullptr;
  traveller_ = nullptr;
  on_enter_frame = nullptr;
}

void AdventureMap::draw_trail(double to_arc) {
  rt::Graphics& g = trail_->graphics();
  g.clear();
  g.line_style(3, kTrailInk, 85);
  const MapRoad& road = MapRoad::get();
  for (double s = 0; s + 1 < to_arc; s += kDash + kDashGap) {
    const std::vector<rt::Point> dash = road.between(s, std::min(s + kDash, to_arc));
    g.move_to(dash.front().x, dash.front().y);
    for (size_t i = 1; i < dash.size(); ++i) g.line_to(dash[i].x, dash[i].y);
  }
}

}  // namespace orvik::game
