// The headless driver against a small test movie: script lines in, JSON lines out.
#include "tools/drive/driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "runtime/stage.h"
#include "runtime/text_field.h"

using namespace orvik;

namespace {

// A root with one button that asks for the high scores, a name field, and a per-tick handler
// that acts on the host's Escape flag the way the real movie does.
void test_movie(rt::Stage& stage) {
  rt::Clip& root = stage.root();
  rt::Clip* ok = root.create<rt::Clip>("ok_btn", 1);
  ok->x = 100;
  ok->y = 50;
  // The area is relative to the clip: placed at 100,50 it covers 100,50 to 180,80 on the stage, so
  // a click at 120,60 lands inside.
  ok->hit_area = rt::Rect{0, 0, 80, 30};
  ok->on_release = [&stage] { stage.fscommand("getHighScore", ""); };
  auto* name = root.create<rt::TextField>("name_txt", 2, 141, 20);
  name->editable = true;
  // Focus is given here because the scripts send text without first clicking the field.
  stage.set_focus(name);
  root.on_enter_frame = [&stage] {
    if (stage.var("escape_downed").is_true_flag()) {
      // Clearing the flag makes one press count once; otherwise sawEscape would go out again on
      // every following tick.
      stage.set_var("escape_downed", false);
      stage.fscommand("sawEscape", "");
    }
  };
}

struct DriveResult {
  int status;
  std::string out, err;
};

// Runs one script from start to end on a fresh test movie and keeps the exit status and both
// streams, so no state passes from one call to the next.
DriveResult run_script(const std::string& script, uint64_t seed = 0) {
  std::istringstream in(script);
  std::ostringstream out, err;
  drive::DriverOptions options;
  options.seed = seed;
  const int status = drive::run_driver(options, in, out, err, test_movie);
  return {status, out.str(), err.str()};
}

int count(const std::string& hay, const std::string& needle) {
  int n = 0;
  // The search resumes one character past each match, so overlapping matches would count too.
  for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(Driver, ClickingAButtonShowsTheCommandAndTheHostsReply) {
  // The comment and the blank line must be skipped without an error. The mouse lines come before
  // the first tick, so the click is handled in tick 1 and both the command and the reply carry
  // "t":1.
  const DriveResult r = run_script("# click OK\nmove 120 60\ndown\nup\n\ntick 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("{\"t\":1,\"cmd\":\"getHighScore\",\"arg\":\"\"}\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("{\"t\":1,\"var\":\"hisco\",\"value\":\"Bug1,5000;"), std::string::npos) << r.out;
  // The tables reach the movie at start, before any tick.
  EXPECT_NE(r.out.find("{\"t\":0,\"var\":\"AdventureVars\",\"value\":\"rainbow_lev=5|"), std::string::npos);
}

TEST(Driver, EscapeIsOnePressAndTypedTextReachesTheFocusedField) {
  // Three ticks follow the first Escape to show that a single press isn't seen again on later
  // ticks. The quotes in the typed text check the escaping in the JSON output.
  const DriveResult r = run_script("key Escape\ntick 3\nkey Escape\ntick 1\ntext Жук \"1\"\ntick 1\ntree\nvars\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // Two presses give two printed writes: the movie's own resets to false don't appear as "var"
  // lines, or the count would be higher.
  EXPECT_EQ(count(r.out, "\"var\":\"escape_downed\""), 2);
  EXPECT_EQ(count(r.out, "\"cmd\":\"sawEscape\""), 2);
  // The hit box is printed as left, top, right, bottom in stage coordinates: 100+80 gives 180 and
  // 50+30 gives 80.
  EXPECT_NE(r.out.find("\"path\":\"root.ok_btn\",\"frame\":1,\"frames\":1,\"label\":\"\",\"x\":100,\"y\":50,"
                       "\"visible\":true,\"alpha\":100,\"hit\":[100,50,180,80]}"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"text\":\"Жук \\\"1\\\"\""), std::string::npos) << r.out;
  // Both presses have been handled by the time vars runs, so the listing shows the value the movie
  // reset.
  EXPECT_NE(r.out.find("\"escape_downed\":\"false\""), std::string::npos);
}

TEST(Driver, RightButtonAndFocusBecomeTheHostsFlags) {
  // There is no tick in this script, so the flags have to be printed without one. The var line
  // takes everything after the name as its value, spaces included.
  const DriveResult r = run_script("rdown\nrup\nfocus-lost\nfocus-gained\nvar custom hello world\n");
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* flag : {"RMouseDown", "RMouseUp", "deactivated", "pauseMusic", "resumeMusic"}) {
    // Exactly one write of "true" is expected for each flag; a repeated one fails as surely as a
    // missing one.
    EXPECT_EQ(count(r.out, std::string("\"var\":\"") + flag + "\",\"value\":\"true\""), 1) << flag;
  }
  EXPECT_NE(r.out.find("\"var\":\"custom\",\"value\":\"hello world\""), std::string::npos);
}

TEST(Driver, BadScriptLinesStopWithTheirLineNumber) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"tick 1\njump 3\n", "line 2: unknown command: jump"},
      {"tick -1\n", "line 1:"},
      {"tick lots\n", "line 1:"},
      {"move 10\n", "line 1:"},
      {"move 10 abc\n", "line 1:"},
      {"key Hyper\n", "line 1: unknown key"},
      {"snap /no/such/folder/x.png\n", "line 1: cannot write"},
      {"tick 1\n\vtick\n", "line 2: tick takes one number"},  // a blank the line trim keeps
  };
  for (const auto& c : cases) {
    const DriveResult r = run_script(c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    // The message is searched for anywhere in the error text, so words around it don't matter.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " -> " << r.err;
  }
}

TEST(Driver, CommandLineOptions) {
  std::ostringstream err;
  const char* good[] = {"orvik-drive", "--seed", "42", "--store", "/tmp/x.sqlite", "--script", "s.txt"};
  // The count includes the program's name and must match the array's length: three options with
  // their values make 7.
  auto cl = drive::parse_command_line(7, good, err);
  // The checks below dereference the result, so the test has to stop here if parsing failed.
  ASSERT_TRUE(cl);
  EXPECT_EQ(cl->options.seed, 42u);
  EXPECT_EQ(cl->options.store_path, "/tmp/x.sqlite");
  EXPECT_EQ(cl->script_path, "s.txt");
  // A negative seed must be refused, not wrapped round into a huge unsigned number.
  const char* bad_seed[] = {"orvik-drive", "--seed", "-3"};
  EXPECT_FALSE(drive::parse_command_line(3, bad_seed, err));
  // An option that needs a value is refused when it comes last with nothing after it.
  const char* missing[] = {"orvik-drive", "--store"};
  EXPECT_FALSE(drive::parse_command_line(2, missing, err));
  const char* unknown[] = {"orvik-drive", "--fast"};
  EXPECT_FALSE(drive::parse_command_line(2, unknown, err));
}
