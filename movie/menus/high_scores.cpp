// High-score screen: the tabs, the ten lines, the `res` line, and the one report of a new result.
#include "movie/menus/high_scores.h"

#include <cmath>

#include "movie/menus/text_split.h"
#include "runtime/translate.h"

namespace orvik::movie {

// One line of a table: rank, name and score; frame 2 is the highlighted line.
class ScoreLine : public rt::Clip {
 public:
  ScoreLine() : rt::Clip(2) {
    symbol = "menu_score_line";
    const rt::TextStyle base{.size = 17, .bold = true};
    auto field = [this, &base](const char* name, int depth, double left, double w, rt::Align align) {
      rt::TextStyle st = base;
      st.align = align;
      auto* f = create<rt::TextField>(name, depth, w, 22, st);
      f->x = left;
      return f;
    };
    place = field("place", 1, 0.4, 31, rt::Align::Center);
    player = field("player", 2, 32.4, 156, rt::Align::Left);
    player->style.ellipsize = true;  // a long name ends in "…" before the score
    score = field("score", 3, 189.4, 76, rt::Align::Right);
  }
  void highlight(bool on) {
    goto_and_stop(on ? 2 : 1);
    for (rt::TextField* f : {place, player, score}) f->style.color = on ? 0xFFFFFF : 0x000000;
  }
  rt::TextField* place;
  rt::TextField* player;
  rt::TextField* score;
};

// A tab over the tables: a button while another table is shown, a plain picture (frame 4) while
// its own table is.
class ScoreTab : public rt::Clip {
 public:
  static constexpr double kWidth = 130, kHeight = 32;

  explicit ScoreTab(const std::string& caption) : rt::Clip(4) {
    symbol = "menu_tab";
    add_label("_up", 1);
    add_label("_over", 2);
    add_label("_down", 3);
    hit_area = rt::Rect{0, 0, kWidth, kHeight};
    const rt::TextStyle st{.size = 14, .bold = true, .color = 0xFDF0CC, .align = rt::Align::Center, .outline = 1.2,
                           .outline_color = 0x2B1A06};
    auto* t = create<rt::TextField>("caption", 1, kWidth, 22, st);
    t->y = 7;
    t->set_text(caption);
  }
  void set_current(bool current) {
    button_enabled = !current;
    goto_and_stop(current ? 4 : 1);
  }
};

namespace {

struct Kind {
  const char* tab;
  const char* caption;
  double tab_x;
  const char* word;     // `sv_type` of a game of this kind
  const char* command;  // reports the player's result of this kind
  const char* last;     // the root variable with that result
};
constexpr Kind kKinds[3] = {
    {"adventure_tab", rt::tr_noop("Приключение"), 174, "adventure", "SaveAdvScore", "adv_score"},
    {"speed_tab", rt::tr_noop("На скорость"), 337, "endless", "SaveEndlScore", "endl_score"},
    {"logic_tab", rt::tr_noop("Логика"), 505, "logic", "SavePuzzScore", "puzz_score"},
};
constexpr double kTabY = 124;
constexpr double kLineX = 267.6, kLineY = 163.3, kLinePitch = 21;

// Does a line's score text stand for the game's result? As numbers when the result is one.
bool same_score(const std::string& line_score, const rt::Value& sv_score) {
  if (sv_score.is_number()) return !line_score.empty() && rt::Value(line_score).number() == sv_score.number();
  return line_score == sv_score.text();
}

// The table a visit opens on: the kind last chosen.
int table_of_game_type(const rt::Value& game_type) {
  const double t = game_type.number();
  return t == 1 || t == 2 ? static_cast<int>(t) : 0;
}

bool no_result(const rt::Value& v) {
  const std::string t = v.text();
  return t == "0" || t == "undefined" || t.empty();
}

}  // namespace

ScoreTables parse_hisco(const std::string& hisco) {
  ScoreTables out;
  const std::vector<std::string> tables = split_text(hisco, '|');
  for (size_t t = 0; t < 3; ++t) {
    std::vector<std::string> entries;
    if (t < tables.size()) entries = split_text(tables[t], ';');
    for (size_t j = 0; j < kScoreLines; ++j) {
      std::optional<std::string> name, score;
      if (j < entries.size()) {
        const std::vector<std::string> pieces = split_text(entries[j], ',');
        name = pieces[0];
        if (pieces.size() > 1) score = pieces[1];
      }
      out.players_arr[t].push_back(name);
      out.scores_arr[t].push_back(score);
    }
  }
  return out;
}

HighScores::HighScores(Menu& menu) : Screen(menu) {
  add_picture(*this, "panel", 1, "menu_hiscore_panel", 124, 66);
  add_text(*this, "title", 2, box_at(124, 80, 558, 34), kScreenTitle, rt::tr("Рекорды"));
  for (int t = 0; t < 3; ++t) {
    const Kind& k = kKinds[t];
    auto* tab = create<ScoreTab>(k.tab, 3 + t, rt::tr(k.caption));
    tab->x = k.tab_x;
    tab->y = kTabY;
    add_sounds(menu, *tab, Sounds::ClickAndOver);
    tab->on_release = [this, t] { show_table(t); };
    tabs_[t] = tab;
  }
  for (int n = 1; n <= kScoreLines; ++n) {
    auto* line = create<ScoreLine>("line" + std::to_string(n), 10 + n);
    line->x = kLineX;
    line->y = kLineY + kLinePitch * (n - 1);
    lines_[n - 1] = line;
  }
  res_ = create<rt::Clip>("res", 30);
  res_->x = 273.6;
  res_->y = 392.3;
  // Wide enough for a seven-digit score; centred on the same point as the table.
  res_text_ = add_text(*res_, "score", 1, box_at(-83, 0, 420, 20),
                       rt::TextStyle{.size = 14, .bold = true, .color = 0x4A2E0C, .align = rt::Align::Center});
  res_->visible = false;
  add_button(menu, *this, "back_btn", 31, box_at(342, 429, 120, 40), rt::tr("Назад"), Sounds::ClickAndOver,
             [&menu] { menu.show(MenuScreen::Main); });
}

void HighScores::enter() {
  const int t = table_of_game_type(menu_.var("game_type"));
  for (int i = 0; i < 3; ++i) tabs_[i]->set_current(i == t);
  menu_.set_var("hisco", "");
  on_enter_frame = [this] { tick(); };
  menu_.send("getPLScores", menu_.var("last_player").text());
  menu_.send("getHighScore", "");
}

void HighScores::tick() {
  if (menu_.take_escape()) {
    menu_.show(MenuScreen::Main);
    return;
  }
  if (tables_) return;
  const rt::Value hisco = menu_.var("hisco");
  if (hisco.is_unset() || hisco.text().empty()) return;
  tables_ = parse_hisco(hisco.text());
  show_table(table_of_game_type(menu_.var("game_type")));
}

void HighScores::show_table(int t) {
  // Until the tables come there is nothing to show, and no result to report against them.
  if (!tables_) return;
  shown_ = t;
  for (int i = 0; i < 3; ++i) tabs_[i]->set_current(i == t);
  const Kind& kind = kKinds[t];
  const rt::Value sv_score = menu_.var("sv_score");
  const rt::Value sv_player = menu_.var("sv_player");
  const bool this_kind = menu_.var("sv_type") == rt::Value(kind.word);
  bool in_table = false;
  for (int n = 1; n <= kScoreLines; ++n) {
    ScoreLine& line = *lines_[n - 1];
    const auto& name = tables_->players_arr[t][n - 1];
    const auto& score = tables_->scores_arr[t][n - 1];
    line.place->set_text(name ? std::to_string(n) : "");
    line.player->set_text(name.value_or(""));
    line.score->set_text(name ? score.value_or("") : "");
    const bool mine = name && this_kind && !sv_score.is_unset() && !sv_player.is_unset() &&
                      *name == sv_player.text() && same_score(line.score->text(), sv_score);
    line.highlight(mine);
    in_table = in_table || mine;
  }

  // The result of the game just played goes to the host once, with the first table shown after it.
  auto report = [&] {
    menu_.send(kind.command, sv_score.text());
    menu_.set_var(kind.last, sv_score);
  };
  auto say = [&](const rt::Value& points) {
    res_->visible = true;
    const double n = points.number();
    // TRANSLATORS: the player's result of the last game of this kind. The Russian line keeps one
    // form for every number; give yours the forms it needs.
    res_text_->set_text(rt::fill(rt::trn("набрано {n} очков в последней игре", "набрано {n} очков в последней игре",
                                         "набрано {n} очков в последней игре",
                                         std::isfinite(n) ? std::llround(std::fabs(n)) : 0),
                                 {{"n", points.text()}}));
  };
  if (in_table) {
    res_->visible = false;
    report();
  } else if (!sv_score.is_unset()) {
    say(sv_score);
    report();
  } else if (const rt::Value last = menu_.var(kind.last); !no_result(last)) {
    say(last);
  } else {
    res_->visible = false;
  }
  menu_.set_var("sv_score", rt::Value());
}

}  // namespace orvik::movie
