// Settings widgets: knobs and boxes to root variables and host commands.
#include "ui/settings.h"

#include <cmath>
#include <string>

namespace orvik::ui {

void bind_settings(rt::Stage& stage, const SettingsWidgets& w, std::function<void(int percent)> apply_music) {
  rt::Stage* s = &stage;
  w.sound->place_at(s->var("soundvol"));
  w.music->place_at(s->var("musicvol"));

  w.show_tutor->show_checked(!s->var("skiptutorial").is_true_flag());
  w.show_tutor->onCheck = [s] { s->set_var("skiptutorial", false); };
  w.show_tutor->onUncheck = [s] { s->set_var("skiptutorial", true); };

  w.full_screen->show_checked(s->var("fullsceen").is_true_flag());
  w.full_screen->onCheck = [s] {
    s->set_var("fullsceen", true);
    s->fscommand("doFullScreen", "");
  };
  w.full_screen->onUncheck = [s] {
    s->set_var("fullsceen", false);
    s->fscommand("undoFullScreen", "");
  };

  // Effects pick the new volume up on their next start; the music changes at once.
  w.sound->on_commit = [s](int percent) {
    s->set_var("soundvol", percent);
    s->fscommand("setSoundVolume", std::to_string(percent));
  };
  w.music->on_commit = [s, apply = std::move(apply_music)](int percent) {
    s->set_var("musicvol", percent);
    s->fscommand("setMusicVolume", std::to_string(percent));
    if (apply) apply(percent);
  };
}

void send_music_volume(rt::Stage& stage, int percent) {
  stage.fscommand("SelectFile", "Music.mo3");
  stage.fscommand("SetVolume", std::to_string(static_cast<int>(std::floor(percent * 64 / 100.0 + 0.5))));
}

}  // namespace orvik::ui
