// Name entry: the new player's name, typed into a one-line field and confirmed with OK.
#pragma once

#include <string>
#include <string_view>

#include "movie/menus/screen.h"

namespace orvik::movie {

// Characters a name may not hold: the host separates names and scores with them in its replies.
inline constexpr std::string_view kNameSeparators = ",;|";

class NameEntry : public Screen {
 public:
  explicit NameEntry(Menu& menu);

  rt::TextField& name_txt() { return *field_; }

 private:
  void enter() override;
  void tick();
  void confirm();

  rt::TextField* field_ = nullptr;
};

}  // namespace orvik::movie
