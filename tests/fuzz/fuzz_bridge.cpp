// Fuzzes the command dispatch: any command with any argument, in any order, against a store in
// memory and the real audio engine on SDL's silent driver with the generated sounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/audio.h"
#include "host/bridge.h"
#include "host/store.h"
#include "host/window_state.h"
#include "tests/fuzz/fuzz_lines.h"

namespace {

// Opening the device and decoding 29 sounds takes long, so one engine serves every input.
orvik::host::AudioEngine& audio() {
  static orvik::host::AudioEngine* engine = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto* e = new orvik::host::AudioEngine({ORVIK_RUN_DIR "/"});
    e->start([](const std::string&) {});
    return e;
  }();
  return *engine;
}

// Leaves the engine as a fresh one: nothing sounding, full volumes, nothing selected.
void quiet(orvik::host::AudioEngine& engine) {
  for (std::string_view file : orvik::host::kSoundSlots) {
    const std::string name(file);
    engine.stop(name);
    engine.select_file(name);
    engine.set_volume(100);  // full for the music (after scaling) and for a sample
  }
  engine.select_file("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvik::host::AudioEngine& engine = audio();
  orvik::host::Store store(":memory:");
  auto ignore = [](const std::string&, const std::string&) {};
  orvik::host::WindowState window(ignore);
  orvik::host::Bridge bridge(store, window, &engine, ignore, [] {});
  for (const auto& [command, arg] : orvik::fuzz::command_lines(data, size)) bridge.command(command, arg);
  quiet(engine);
  return 0;
}
