// Menu: the main screen's entry and per-tick steps.
#include "movie/menus/menu.h"

#include <sstream>

#include "movie/root/root.h"
#include "ui/button.h"

namespace orvik::movie {
namespace {

std::vector<std::string> split_commas(const std::string& s) {
  std::vector<std::string> out;
  std::string piece;
  std::istringstream in(s);
  while (std::getline(in, piece, ',')) out.push_back(piece);
  if (!s.empty() && s.back() == ',') out.emplace_back();
  return out;
}

}  // namespace

Menu::Menu(rt::Stage& stage) : rt::Clip(7), stage_(stage) {
  auto* picture = create<rt::Clip>("picture", 0, 7);
  picture->symbol = "background";
  welcome_ = create<rt::TextField>("welcome_text", 20, 369, 29,
                                   rt::TextStyle{.size = 20, .bold = true, .color = 0xFFE9A8, .outline = 1.5,
                                                 .outline_color = 0x2A1A08});
  welcome_->x = 74;
  welcome_->y = 526;
  auto* exit_btn = ui::make_button(*this, "exit_btn", 10, 276, 400, 250, 44, "Выход");
  exit_btn->on_release = [this] { stage_.fscommand("Exit", ""); };
  exit_btn->on_press = [this] {
    if (Root* r = Root::of(stage_)) r->snd("button_click");
  };
  exit_btn->on_roll_over = [this] {
    if (Root* r = Root::of(stage_)) r->snd("button_over");
  };
  change_player_ = ui::make_button(*this, "change_player_btn", 21, 503, 519, 280, 36, "ЕСЛИ ЭТО НЕ ВЫ, КЛИКНИТЕ ЗДЕСЬ");
  on_frame(1, [this] { enter_main_screen(); });
}

void Menu::set_welcome(const std::string& separator) {
  welcome_->set_text("Добро пожаловать," + separator + stage_.var("last_player").text() + "!");
}

void Menu::enter_main_screen() {
  stop();
  if (stage_.var("last_player") == rt::Value("undefined")) stage_.set_var("last_player", rt::Value());
  if (stage_.var("last_player").is_unset()) {
    change_player_->visible = false;
  } else {
    set_welcome("  ");
  }
  stage_.fscommand("getLastPlayer", "");
  stage_.fscommand("getHighScore", "");
  stage_.fscommand("getPlayers", "");
  on_enter_frame = [this] { main_screen_tick(); };
}

void Menu::main_screen_tick() {
  if (stage_.var("escape_downed") == rt::Value("true")) {
    stage_.set_var("escape_downed", false);
    stage_.fscommand("Exit", "");
  }
  const rt::Value last = stage_.var("last_player");
  if (!last.is_unset() && last != rt::Value("undefined")) {
    change_player_->visible = true;
    set_welcome(" ");
  }
  const rt::Value players = stage_.var("players");
  if (!players.is_unset()) {
    auto names = split_commas(players.text());
    if (!names.empty()) {
      stage_.set_var("last_player", names.front());
      names.erase(names.begin());
    }
    pls_ = names;
    stage_.set_var("players", rt::Value());
  }
}

}  // namespace orvik::movie
