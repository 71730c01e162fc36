// The adventure map: a parchment of the journey from the camp by the oasis to the Great Pyramid,
// a road with one marker per sub-level (plus the unreachable 11-1 at the pyramid's door), ten
// landmarks that are painted in as their levels are reached, completed markers at rest, the
// current one blinking with its label, and the play button. When the map opens, the current
// marker walks the road from the stop before it, leaving a trail; that walk is only a picture
// and holds nothing up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/adventure_rules.h"
#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace orvik::ui {
class Button;
}

namespace orvik::game {

inline constexpr int kMarkerFrames = 22;  // 1 at rest, 2..22 the blinking loop

class MapMarker : public rt::Clip {
 public:
  MapMarker();
  void rest();
  void blink(const std::string& label);
  rt::TextField* txt() const { return txt_; }

 private:
  void place_label(double scale);
  rt::Clip* tag_;
  rt::TextField* txt_;
};

// A landmark of the journey: an ink sketch until its level is reached, then painted.
class MapLandmark : public rt::Clip {
 public:
  MapLandmark(int level, const char* name, rt::Point caption);
  int level() const { return level_; }
  bool painted() const { return painted_; }
  void paint(bool on);
  // Painted in with a short flash, as the marker arrives at its level.
  void reveal();

 private:
  int level_;
  bool painted_ = false;
  int flash_ = 0;
  rt::TextField* caption_;
};

// Where the map stands on the stage.
inline constexpr rt::Point kMapOrigin{400, 300};

class AdventureMap : public rt::Clip {
 public:
  AdventureMap();
  // Hides every marker, shows those of the sub-levels before `level` at rest and the one of
  // `level` blinking; returns that sub-level. The blinking marker then walks to its stop.
  SubLevel init(int level);
  MapMarker* marker(const std::string& label) const;
  // The markers in path order, 1-1 first and 11-1 last.
  const std::vector<MapMarker*>& markers() const { return markers_; }
  const std::vector<MapLandmark*>& landmarks() const { return landmarks_; }
  ui::Button* play_btn() const { return play_btn_; }
  // Is the marker still on its way to its stop?
  bool travelling() const { return traveller_ != nullptr; }
  // Called when the play button is released (after it hid itself).
  std::function<void()> on_play;
  // Called when the play button is pressed (its sound).
  std::function<void()> on_press;

 private:
  void travel_tick();
  void draw_trail(double to_arc);

  std::vector<MapMarker*> markers_;
  std::vector<MapLandmark*> landmarks_;
  ui::Button* play_btn_;
  rt::Clip* trail_;
  // The walk under way: the marker, where it left and where it goes, and how long it has gone.
  MapMarker* traveller_ = nullptr;
  double from_arc_ = 0, to_arc_ = 0;
  int travel_tick_ = 0;
  MapLandmark* to_reveal_ = nullptr;
};

}  // namespace orvik::game
