// Name entry: the field and the OK button's checks.
#include "movie/menus/name_entry.h"
#include "runtime/translate.h"

#include <algorithm>

namespace orvik::movie {
NameEntry::NameEntry(Menu& menu) : Screen(menu) {
  add_backdrop(*this, 0);
  add_picture(*this, "panel", 1, "menu_name_panel", 250, 215);
  add_text(*this, "title", 2, box_at(250, 232, 300, 32), kScreenTitle, rt::tr("Введите имя"));
  field_ = create<rt::TextField>("name_txt", 3, 141, 22, rt::TextStyle{.size = 15, .color = 0x2A1A08});
  field_->x = 329.5;
  field_->y = 275;
  field_->editable = true;
  // Typing "," ";" or "|" does nothing: the host separates names and scores with them.
  field_->refused = std::string(kNameSeparators);
  field_->bind([&menu] { return menu.name_t; }, [&menu](const std::string& t) { menu.name_t = t; });
  add_button(menu, *this, "ok_btn", 4, box_at(360, 318, 80, 38), rt::tr("ОК"), Sounds::ClickAndOver,
             [this] { confirm(); });
}

void NameEntry::enter() {
  menu_.name_t.clear();
  field_->set_text("");
  menu_.stage_ref().set_focus(field_);
  on_enter_frame = [this] { tick(); };
}

void NameEntry::tick() {
  if (menu_.take_escape()) {
    menu_.show(MenuScreen::PlayerList);
    return;
  }
  rt::Stage& stage = menu_.stage_ref();
  // The field is the only thing to type into here: a click elsewhere on the dialog must not
  // leave the keyboard dead.
  if (!stage.focus()) stage.set_focus(field_);
}

void NameEntry::confirm() {
  const std::string& name = menu_.name_t;
  // Names are compared exactly: "Anna" and "anna" are two players.
  if (name.empty() || std::find(menu_.pls.begin(), menu_.pls.end(), name) != menu_.pls.end()) return;
  menu_.send("newPlayer", name);
  menu_.set_var("last_player", name);
  menu_.show(MenuScreen::Main);
}

}  // namespace orvik::movie
