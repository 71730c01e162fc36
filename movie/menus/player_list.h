// Player list: choose, create or delete a profile; eight rows with a scroll thumb.
#pragma once

#include <array>
#include <string>

#include "movie/menus/screen.h"

namespace orvik::movie {

// The list's geometry on the stage.
inline constexpr int kListRows = 8;
inline constexpr double kRowHeight = 20;
inline constexpr double kFirstRowY = 209;
inline constexpr double kBarX = 200;
inline constexpr double kTrackY = 222;
inline constexpr double kTrackLength = 127;

// The thumb's body length and its top for a list of `total` names showing from `curPos` on.
double thumb_length(int total);
double thumb_y(int total, int curPos);

class PlayerList : public Screen {
 public:
  explicit PlayerList(Menu& menu);

  int total = 0;    // names in the menu's list
  int curPos = 0;   // index of the first visible row
  int rectPos = 0;  // index of the selected name; -1 once nothing can be selected
  std::string names_t;

  void updateRect();
  void updateScroller();
  void updateText();

 private:
  void enter() override;
  void update_all();
  void scroll(int by);
  void click_list();
  void choose();
  void delete_selected();

  rt::Clip* rect_ = nullptr;
  rt::Clip* tst_ = nullptr;
  rt::Clip* scroller_ = nullptr;
  rt::Clip* mid_ = nullptr;
  rt::Clip* bot_ = nullptr;
  std::array<rt::TextField*, kListRows> rows_{};
};

}  // namespace orvik::movie
