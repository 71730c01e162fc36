// The settings' language choice on a stage of its own: what it reads, the order it steps in, the
// command each click sends, and that the screen is rebuilt only once the host has answered.
#include "ui/language_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/stage.h"

using namespace orvik;

namespace {

struct ChoiceOnStage {
  rt::Stage stage;
  ui::LanguageChoice* choice = nullptr;
  std::vector<std::pair<std::string, std::string>> sent;
  int spoken = 0;
  bool host_answers = true;

  explicit ChoiceOnStage(const char* chosen) {
    stage.set_var("languages", "ru=Русский|de=Deutsch|en=English");
    stage.set_var("language", chosen);
    stage.set_host([this](const std::string& c, const std::string& a) {
      sent.emplace_back(c, a);
      if (host_answers && c == "setLanguage") stage.set_var("language", a);
    });
    choice = stage.root().create<ui::LanguageChoice>("choice", 1, stage, 150, 27);
    choice->on_spoken = [this] { ++spoken; };
  }
  void click() {
    // This point is about the middle of the 150 by 27 passed to the choice above.
    stage.push_input(rt::InputEvent::move(75, 13));
    stage.push_input(rt::InputEvent::down(75, 13));
    stage.push_input(rt::InputEvent::up(75, 13));
    stage.tick();
    // The second tick gives the choice a turn after the host's answer, whichever part of the first
    // tick that came in.
    stage.tick();
  }
};

}  // namespace

TEST(LanguageChoice, StepsThroughTheDesktopsAndEveryLanguageOnOffer) {
  ChoiceOnStage s("de");
  EXPECT_EQ(s.choice->caption().text(), "Deutsch");
  // Starting from "de", the steps run to the end of the list, wrap to the empty code that stands
  // for the desktop's language, then go on from the first entry.
  const char* order[][2] = {{"en", "English"}, {"", "Как в системе"}, {"ru", "Русский"}, {"de", "Deutsch"}};
  for (const auto& [code, name] : order) {
    s.click();
    ASSERT_FALSE(s.sent.empty());
    EXPECT_EQ(s.sent.back(), std::make_pair(std::string("setLanguage"), std::string(code)));
    EXPECT_EQ(s.choice->caption().text(), name);
  }
  EXPECT_EQ(s.spoken, 4);
}

TEST(LanguageChoice, NothingIsRebuiltWithoutTheHostsAnswer) {
  ChoiceOnStage s("");
  // The host still records the command but leaves "language" as it was.
  s.host_answers = false;
  s.click();
  EXPECT_EQ(s.sent.size(), 1u);
  EXPECT_EQ(s.spoken, 0);
  // An answer that comes later still counts.
  s.stage.set_var("language", "ru");
  s.stage.tick();
  EXPECT_EQ(s.spoken, 1);
  // The same answer must not be reported again on a later tick.
  s.stage.tick();
  EXPECT_EQ(s.spoken, 1);
}

TEST(LanguageChoice, WithoutAListOnlyTheDesktopsIsOffered) {
  rt::Stage stage;
  EXPECT_EQ(ui::LanguageChoice::choices(stage), (std::vector<std::pair<std::string, std::string>>{{"", ""}}));
  // "=nameless" has no code and "broken" has no equals sign, so both are dropped. The desktop's
  // entry plus ru and en makes three.
  stage.set_var("languages", "ru=Русский|=nameless|broken|en=English");
  const auto all = ui::LanguageChoice::choices(stage);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].first, "ru");
  EXPECT_EQ(all[2].second, "English");
  // A code that isn't on the list is shown as it stands.
  EXPECT_EQ(ui::LanguageChoice::caption_of(stage, "xx"), "xx");
}
