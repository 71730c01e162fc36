// The four settings every options page offers — music and effect volumes, tutorials on or off,
// full screen on or off — bound to the root's variables and the host's commands.
#pragma once

#include <functional>

#include "runtime/stage.h"
#include "ui/check_box.h"
#include "ui/slider.h"

namespace orvik::ui {

struct SettingsWidgets {
  Slider* music = nullptr;
  Slider* sound = nullptr;
  CheckBox* show_tutor = nullptr;
  CheckBox* full_screen = nullptr;
};

// Places the knobs and boxes as `soundvol`, `musicvol`, `skiptutorial` and `fullsceen` say and
// binds them: a released knob stores its percent and sends `setSoundVolume` or `setMusicVolume`;
// the boxes set their flags (and switch the screen mode). After the music volume is stored,
// `apply_music` makes the playing music follow it.
void bind_settings(rt::Stage& stage, const SettingsWidgets& widgets, std::function<void(int percent)> apply_music);

// The music follows a new volume on the plain 0..64 scale: `SelectFile` and `SetVolume`.
void send_music_volume(rt::Stage& stage, int percent);

}  // namespace orvik::ui
