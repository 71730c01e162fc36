// The headless driver: script reading, the stand-in window, and the JSON output.
#include "tools/drive/driver.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

#include "host/integer_text.h"
#include "render/renderer.h"
#include "runtime/text_field.h"
#include "tools/drive/headless_game.h"
#include "tools/drive/json.h"

namespace orvik::drive {
namespace {

// Runs a game without a window from a text script and reports what happens as JSON lines.
// run_driver reads the script and hands each line that is neither blank nor a comment to Driver,
// which checks its arguments, acts on the headless game and returns an error text if it cannot.
// Commands and variables coming from the game are written to the same output by callbacks, so they
// appear among the replies in the order they occur. The first bad line ends the run.
// parse_command_line stands apart and only turns the program's arguments into options.
std::string number(double v) { return std::isfinite(v) ? rt::number_text(v) : "0"; }

// Writes the clip and then its children, depth first, as one flat list in which only the path
// shows the nesting. The flag first is shared by the whole recursion, so a comma precedes every
// object but the very first.
void write_tree(std::ostream& out, rt::Clip& clip, bool& first) {
  const rt::Point origin = clip.local_to_global({0, 0});
  out << (first ? "" : ",") << "{\"path\":" << json_string(clip.path()) << ",\"frame\":" << clip.current_frame()
      << ",\"frames\":" << clip.total_frames() << ",\"label\":" << json_string(clip.current_label())
      << ",\"x\":" << number(origin.x) << ",\"y\":" << number(origin.y)
      << ",\"visible\":" << (clip.visible ? "true" : "false") << ",\"alpha\":" << number(clip.alpha);
  if (auto* field = dynamic_cast<rt::TextField*>(&clip)) out << ",\"text\":" << json_string(field->text());
  if (clip.is_button()) {
    // The hit area, or the clip's own bounds if it has none, is mapped to stage coordinates, so a
    // script can aim a move at it.
    const rt::Rect r = clip.world_transform().map_rect(clip.hit_area ? *clip.hit_area : clip.local_bounds());
    out << ",\"hit\":[" << number(r.x0) << "," << number(r.y0) << "," << number(r.x1) << "," << number(r.y1) << "]";
  }
  out << "}";
  first = false;
  for (rt::Clip* c : clip.children()) write_tree(out, *c, first);
}

std::optional<rt::KeyEvent> key_named(const std::string& name) {
  if (name == "Space") return rt::KeyEvent{rt::Key::Space, U' '};
  if (name == "Return") return rt::KeyEvent{rt::Key::Return, 0};
  if (name == "BackSpace") return rt::KeyEvent{rt::Key::BackSpace, 0};
  if (name == "Left") return rt::KeyEvent{rt::Key::Left, 0};
  if (name == "Right") return rt::KeyEvent{rt::Key::Right, 0};
  if (name == "Up") return rt::KeyEvent{rt::Key::Up, 0};
  if (name == "Down") return rt::KeyEvent{rt::Key::Down, 0};
  if (name == "Tab") return rt::KeyEvent{rt::Key::Tab, 0};
  if (name == "Escape") return rt::KeyEvent{rt::Key::Escape, 0};
  // Any single printable ASCII character names itself; the blank is left out because it would
  // split the script line, and is called Space. The cast keeps bytes above 127 from comparing as
  // negative.
  if (name.size() == 1 && static_cast<unsigned char>(name[0]) > 32 && static_cast<unsigned char>(name[0]) < 127) {
    return rt::KeyEvent{rt::Key::Character, static_cast<char32_t>(name[0])};
  }
  return std::nullopt;
}

std::optional<double> coordinate(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // The whole word must be a number: \"12px\" stops early and is refused. strtod also accepts
  // \"nan\" and \"inf\", which the finite check turns away.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

class Driver {
 public:
  Driver(const DriverOptions& options, std::ostream& out, const host::GameHost::BuildMovie& build_movie) : out_(out) {
    HeadlessGame::Options o;
    o.store_path = options.store_path;
    o.user_store = options.user_store;
    o.seed = options.seed;
    // The callbacks capture this, so the Driver must stay where it was built while the game lives.
    // They may already run while the game is being constructed, when game_ is still null; out_ is
    // set by then.
    o.on_command = [this](const std::string& c, const std::string& a) {
      out_ << "{\"t\":" << tick() << ",\"cmd\":" << json_string(c) << ",\"arg\":" << json_string(a) << "}\n";
    };
    o.on_variable = [this](const std::string& n, const std::string& v) {
      out_ << "{\"t\":" << tick() << ",\"var\":" << json_string(n) << ",\"value\":" << json_string(v) << "}\n";
    };
    game_ = std::make_unique<HeadlessGame>(std::move(o), build_movie);
  }

  // One script line; an error text when it cannot be done.
  std::optional<std::string> line(const std::string& text) {
    std::istringstream in(text);
    std::string verb;
    in >> verb;
    std::vector<std::string> args;
    for (std::string a; in >> a;) args.push_back(a);
    // What follows the verb and its one separator. The stream also skipped blanks the caller
    // left in front of the verb ("\v", "\r"...), so the verb need not start the text.
    const size_t after_verb = text.find(verb) + verb.size();
    // Only one separator is dropped, so further blanks belong to the text: \"text  hi\" with two
    // blanks types a blank and then hi. A bare verb gives an empty rest.
    const std::string rest = after_verb < text.size() ? text.substr(after_verb + 1) : "";
    rt::Stage& stage = game_->stage();

    if (verb == "tick") {
      if (args.size() != 1) return "tick takes one number";
      const auto n = host::integer_text(args[0]);
      if (!n || *n < 0) return "tick takes a whole number of ticks";
      // Stops early once the game has exited, so a large count does not tick a finished game.
      for (int i = 0; i < *n && !game_->exited(); ++i) game_->tick();
    } else if (verb == "move") {
      if (args.size() != 2) return "move takes X and Y";
      const auto x = coordinate(args[0]), y = coordinate(args[1]);
      if (!x || !y) return "move takes two numbers";
      game_->move(*x, *y);
    } else if (verb == "down" || verb == "up") {
      if (!args.empty()) return verb + " takes no argument";
      game_->button(verb == "down");
    } else if (verb == "rdown" || verb == "rup") {
      if (!args.empty()) return verb + " takes no argument";
      game_->right_button(verb == "rdown");
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
      if (args.size() != 1) return verb + " takes one key name";
      const auto k = key_named(args[0]);
      if (!k) return "unknown key: " + args[0];
      if (verb == "key") {
        game_->key(*k);
      } else if (verb == "keydown") {
        game_->key_down(*k);
      } else {
        game_->key_up(*k);
      }
    } else if (verb == "text") {
      game_->type(rest);
    } else if (verb == "focus-lost" || verb == "focus-gained") {
      if (!args.empty()) return verb + " takes no argument";
      game_->focus(verb == "focus-gained");
    } else if (verb == "var") {
      if (args.empty()) return "var takes a name and a value";
      // The value is cut from rest instead of joined from args, which keeps its inner blanks:
      // \"var score 1 2\" sets score to \"1 2\". With no value the variable is set to an empty
      // string.
      const size_t at = rest.find(args[0]) + args[0].size();
      game_->host().set_variable(args[0], at < rest.size() ? rest.substr(at + 1) : "");
    } else if (verb == "snap") {
      if (args.size() != 1) return "snap takes one file name";
      std::string error;
      if (!render::write_png(game_->renderer(), stage, args[0], 800, 600, &error)) return "cannot write " + args[0] + ": " + error;
    } else if (verb == "vars") {
      if (!args.empty()) return "vars takes no argument";
      out_ << "{\"t\":" << tick() << ",\"vars\":{";
      bool first = true;
      for (const auto& [name, value] : stage.vars()) {
        out_ << (first ? "" : ",") << json_string(name) << ":" << json_string(value.text());
        first = false;
      }
      out_ << "}}\n";
    } else if (verb == "tree") {
      if (!args.empty()) return "tree takes no argument";
      out_ << "{\"t\":" << tick() << ",\"tree\":[";
      bool first = true;
      write_tree(out_, stage.root(), first);
      out_ << "]}\n";
    } else {
      return "unknown command: " + verb;
    }
    // Flushed after each completed command, so a program reading through a pipe gets the reply
    // before it sends the next line.
    out_.flush();
    return std::nullopt;
  }

  bool exited() const { return game_->exited(); }

 private:
  // The callbacks stamp their output through this, hence the null test for calls made before game_
  // is assigned.
  uint64_t tick() const { return game_ ? game_->stage().ticks() : 0; }  // 0 while starting up

  std::ostream& out_;
  std::unique_ptr<HeadlessGame> game_;
};

}  // namespace

// Returns 0 at the end of the script or when the game exits, 2 for a line that cannot be done, and
// 1 for an exception. The Driver is built inside the try, so a failed start is reported the same
// way.
int run_driver(const DriverOptions& options, std::istream& script, std::ostream& out, std::ostream& err,
               const host::GameHost::BuildMovie& build_movie) {
  try {
    Driver driver(options, out, build_movie);
    std::string text;
    // Blank and comment lines are counted too, so the number in an error matches the script file.
    for (int number = 1; std::getline(script, text); ++number) {
      // getline leaves the carriage return of a CRLF ending, which would otherwise become part of
      // typed text or a variable's value.
      if (!text.empty() && text.back() == '\r') text.pop_back();
      const size_t start = text.find_first_not_of(" \t");
      if (start == std::string::npos || text[start] == '#') continue;
      if (auto error = driver.line(text.substr(start))) {
        err << "orvik-drive: line " << number << ": " << *error << "\n";
        return 2;
      }
      // Lines after the one that made the game exit are not run.
      if (driver.exited()) break;
    }
  } catch (const std::exception& ex) {
    err << "orvik-drive: " << ex.what() << "\n";
    return 1;
  }
  return 0;
}

std::optional<CommandLine> parse_command_line(int argc, const char* const* argv, std::ostream& err) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Checked before any branch steps i forward, so those branches can read argv[++i] without
    // passing the end.
    if ((a == "--store" || a == "--seed" || a == "--script") && i + 1 >= argc) {
      err << "orvik-drive: " << a << " needs a value\n";
      return std::nullopt;
    }
    if (a == "--store") {
      cl.options.store_path = argv[++i];
    } else if (a == "--user-store") {
      cl.options.user_store = true;
    } else if (a == "--script") {
      cl.script_path = argv[++i];
    } else if (a == "--seed") {
      const std::string v = argv[++i];
      char* end = nullptr;
      const unsigned long long s = std::strtoull(v.c_str(), &end, 10);
      // strtoull accepts a minus sign and wraps the value round, so \"-1\" is refused by its first
      // character. The end test refuses trailing text such as \"7x\".
      if (v.empty() || v[0] == '-' || end != v.c_str() + v.size()) {
        err << "orvik-drive: --seed takes a whole number, not \"" << v << "\"\n";
        return std::nullopt;
      }
      cl.options.seed = s;
    } else {
      err << "orvik-drive: unknown option " << a << "\nusage: orvik-drive [--store PATH | --user-store] [--seed N] [--script FILE]\n";
      return std::nullopt;
    }
  }
  // Tested after the loop, so the conflict is found whichever option came first.
  if (cl.options.user_store && !cl.options.store_path.empty()) {
    err << "orvik-drive: --store and --user-store name two different stores; give one\n";
    return std::nullopt;
  }
  return cl;
}

}  // namespace orvik::drive
