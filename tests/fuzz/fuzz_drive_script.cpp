// Fuzzes the headless driver's script reading: any script runs against a small movie (a button
// that asks the host for the high scores, a text field with the focus, an Escape handler) and
// the real host with its store in memory. The driver must end with 0, or 2 for a bad line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "tools/drive/driver.h"

namespace {

void small_movie(orvik::rt::Stage& stage) {
  orvik::rt::Clip& root = stage.root();
  orvik::rt::Clip* button = root.create<orvik::rt::Clip>("scores_btn", 1);
  button->x = 100;
  button->y = 50;
  button->hit_area = orvik::rt::Rect{0, 0, 80, 30};
  button->on_release = [&stage] { stage.fscommand("getHighScore", ""); };
  auto* field = root.create<orvik::rt::TextField>("name_txt", 2, 141, 20);
  field->editable = true;
  stage.set_focus(field);
  root.on_enter_frame = [&stage] {
    if (stage.var("escape_downed").is_true_flag()) stage.set_var("escape_downed", false);
  };
}

// Scripts that write files ("snap") or run for ages (a tick count of five digits or more) say
// nothing new about reading the script, so they are left out.
bool worth_running(const std::string& script) {
  if (script.find("snap") != std::string::npos) return false;
  int digits = 0;
  for (char c : script) {
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits > 4) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  if (!worth_running(script)) return -1;
  std::istringstream in(script);
  std::ostringstream out, err;
  orvik::drive::DriverOptions options;
  options.store_path = ":memory:";
  const int status = orvik::drive::run_driver(options, in, out, err, small_movie);
  if (status != 0 && status != 2) {
    std::fprintf(stderr, "orvik-drive ended with %d: %s", status, err.str().c_str());
    std::abort();
  }
  return 0;
}
