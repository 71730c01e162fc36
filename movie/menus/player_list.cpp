// Player list: the list's arithmetic and its buttons.
#include "movie/menus/player_list.h"
#include "runtime/translate.h"

#include <algorithm>
#include <cmath>

namespace orvik::movie {
namespace {

constexpr double kThumbX = 583;
constexpr double kThumbWidth = 18;
constexpr double kListLeft = 199, kListTop = 208.4, kListWidth = 380, kListHeight = 159;

// Halves go up: 63.5 becomes 64.
double round_half_up(double v) { return std::floor(v + 0.5); }

// A small arrow button of the scroll bar; its art has the three button states.
rt::Clip* add_arrow(Menu& menu, rt::Clip& parent, const std::string& name, int depth, const std::string& symbol,
                    double y, rt::Handler action) {
  auto* b = parent.create<rt::Clip>(name, depth, 3);
  b->symbol = symbol;
  b->add_label("_up", 1);
  b->add_label("_over", 2);
  b->add_label("_down", 3);
  b->x = kThumbX;
  b->y = y;
  b->hit_area = rt::Rect{0, 0, kThumbWidth, 16};
  add_sounds(menu, *b, Sounds::Click);
  b->on_release = std::move(action);
  return b;
}

}  // namespace

// The thumb takes the share of the track that the visible rows take of the list: 16 names give 127
// * 8 / 16 = 63.5, rounded to 64. Up to eight names fill the track.
double thumb_length(int total) {
  return total > kListRows ? round_half_up(kTrackLength * kListRows / total) : kTrackLength;
}

double thumb_y(int total, int curPos) {
  // Also keeps the division below from meeting zero at exactly eight names.
  if (total <= kListRows) return kTrackY;
  // Spreads the free track over the possible scroll steps. With 16 names and curPos 8, the last
  // position, it is 222 + (127 - 64) * 8 / 8 = 285, and the thumb ends at 349, the track's end.
  return kTrackY + round_half_up((kTrackLength - thumb_length(total)) * curPos / (total - kListRows));
}

PlayerList::PlayerList(Menu& menu) : Screen(menu) {
  add_backdrop(*this, 0);
  add_picture(*this, "panel", 1, "menu_list_panel", 172, 160);
  add_text(*this, "title", 2, box_at(172, 168, 458, 32), kScreenTitle, rt::tr("Выберите игрока"));
  rect_ = add_picture(*this, "rect", 3, "menu_selection_bar", kBarX, kFirstRowY);
  const rt::TextStyle row_style{.size = 15, .bold = true, .color = 0x3B2408, .ellipsize = true};
  // The row fields stay where they are, at depths 4 to 11; scrolling only changes their text.
  for (int i = 0; i < kListRows; ++i) {
    rows_[i] = add_text(*this, "row" + std::to_string(i + 1), 4 + i,
                        box_at(kBarX + 4, kFirstRowY + kRowHeight * i, 372, kRowHeight), row_style);
  }
  // One hit area above all the rows takes the clicks, and click_list works out the row from the
  // mouse position.
  tst_ = create<rt::Clip>("tst", 20);
  tst_->x = kListLeft;
  tst_->y = kListTop;
  tst_->hit_area = rt::Rect{0, 0, kListWidth, kListHeight};
  add_sounds(menu, *tst_, Sounds::Click);
  tst_->on_release = [this] { click_list(); };

  scroller_ = create<rt::Clip>("scroller", 21);
  scroller_->x = kThumbX;
  mid_ = scroller_->create<rt::Clip>("mid", 1);
  mid_->symbol = "menu_scroll_mid";
  bot_ = scroller_->create<rt::Clip>("bot", 2);
  bot_->symbol = "menu_scroll_bot";
  add_arrow(menu, *this, "up_btn", 22, "menu_scroll_up", 206, [this] { scroll(-1); });
  add_arrow(menu, *this, "down_btn", 23, "menu_scroll_down", 351, [this] { scroll(1); });

  add_button(menu, *this, "new_player_btn", 24, box_at(191, 399, 162, 40), rt::tr("Новый игрок"), Sounds::ClickAndOver,
             [&menu] { menu.show(MenuScreen::NameEntry); });
  add_button(menu, *this, "delete_btn", 25, box_at(370, 399, 162, 40), rt::tr("Удалить"), Sounds::ClickAndOver,
             [this] { delete_selected(); });
  add_button(menu, *this, "ok_btn", 26, box_at(551, 399, 60, 40), rt::tr("ОК"), Sounds::ClickAndOver,
             [this] { choose(); });
}

void PlayerList::enter() {
  curPos = 0;
  rectPos = 0;
  total = static_cast<int>(menu_.pls.size());
  update_all();
  on_enter_frame = [this] {
    if (menu_.take_escape()) menu_.show(MenuScreen::Main);
  };
}

void PlayerList::update_all() {
  updateRect();
  updateScroller();
  updateText();
}

void PlayerList::updateRect() {
  // With curPos 3 the window holds names 3 to 10. A selection scrolled out of it only loses its
  // bar: rectPos stays, so OK and Delete still act on that name.
  if (rectPos < curPos || rectPos > curPos + kListRows - 1) {
    rect_->visible = false;
  } else {
    rect_->visible = true;
    rect_->y = kFirstRowY + kRowHeight * (rectPos - curPos);
  }
}

// The middle piece is stretched to the body length, the bottom piece sits right under it, and the
// whole clip then moves to its place on the track.
void PlayerList::updateScroller() {
  const double body = thumb_length(total);
  mid_->art_size = rt::Point{kThumbWidth, body};
  bot_->y = body;
  scroller_->y = thumb_y(total, curPos);
}

void PlayerList::updateText() {
  names_t.clear();
  const int shown = std::min(total, kListRows);
  // Goes through all eight rows even for a short list, so that rows past its end are blanked, as
  // after a deletion.
  for (int i = 0; i < kListRows; ++i) {
    const int at = curPos + i;
    const bool has = i < shown && at < static_cast<int>(menu_.pls.size());
    if (has) names_t += menu_.pls[at] + "\n";
    rows_[i]->set_text(has ? menu_.pls[at] : "");
  }
}

void PlayerList::scroll(int by) {
  // Only the sign of `by` counts; a call moves one row. For five names the lower limit is 5 - 8 =
  // -3, which the outer max turns into 0, so a short list never scrolls.
  curPos = by < 0 ? std::max(0, curPos - 1) : std::max(0, std::min(total - kListRows, curPos + 1));
  update_all();
}

void PlayerList::click_list() {
  // A mouse y of 45 gives row 2, and with curPos 3 the name at index 5.
  const int row = static_cast<int>(std::floor(tst_->mouse().y / kRowHeight)) + curPos;
  // A click below the last name changes nothing.
  if (row < total) {
    rectPos = row;
    updateRect();
  }
}

void PlayerList::choose() {
  if (rectPos == -1) return;
  // An empty list still has row 0 selected: the host ignores the "undefined" that names nobody,
  // and the main screen's request brings the stored player back.
  const bool named = rectPos < static_cast<int>(menu_.pls.size());
  const rt::Value name = named ? rt::Value(menu_.pls[rectPos]) : rt::Value();
  menu_.send("setLastPlayer", name.text());
  // Set before the switch, because the main screen reads last_player on entry to decide about the
  // greeting.
  menu_.set_var("last_player", name);
  menu_.show(MenuScreen::Main);
}

void PlayerList::delete_selected() {
  auto& pls = menu_.pls;
  if (pls.empty() || rectPos < 0 || rectPos >= static_cast<int>(pls.size())) return;
  // The name goes to the host before the erase, while rectPos still points at it.
  menu_.send("deletePlayer", pls[rectPos]);
  pls.erase(pls.begin() + rectPos);
  total = static_cast<int>(pls.size());
  // After the erase rectPos stands on the following name. If the last one went, it steps back to
  // the new last, or to -1 when the list is now empty.
  if (rectPos == total) --rectPos;
  // One step back is enough, as one name has gone: from ten names at curPos 2 to nine, 2 + 8 > 9
  // moves the window to 1.
  if (curPos + kListRows > total) curPos = std::max(0, curPos - 1);
  update_all();
}

}  // namespace orvik::movie
