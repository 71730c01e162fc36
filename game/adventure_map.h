// The adventure map: one marker per sub-level along a winding path (plus the unreachable 11-1),
// completed markers at rest, the current one blinking with its label, and the play button.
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
  rt::TextField* txt_;
};

// Where the map stands on the stage.
inline constexpr rt::Point kMapOrigin{400, 300};

class AdventureMap : public rt::Clip {
 public:
  AdventureMap();
  // Hides every marker, shows those of the sub-levels before `level` at rest and the one of
  // `level` blinking; returns that sub-level.
  SubLevel init(int level);
  MapMarker* marker(const std::string& label) const;
  // The markers in path order, 1-1 first and 11-1 last.
  const std::vector<MapMarker*>& markers() const { return markers_; }
  ui::Button* play_btn() const { return play_btn_; }
  // Called when the play button is released (after it hid itself).
  std::function<void()> on_play;
  // Called when the play button is pressed (its sound).
  std::function<void()> on_press;

 private:
  std::vector<MapMarker*> markers_;
  ui::Button* play_btn_;
};

}  // namespace orvik::game
