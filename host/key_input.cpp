// Keys to the movie, to the Escape poll and to the right button's flags.
#include "host/key_input.h"

namespace orvik::host {

void key_input(GameHost& host, const rt::KeyEvent& key, bool down) {
  if (down) {
    if (key.key == rt::Key::Escape && !key.repeat) host.window().escape_pressed();
    if (key.key == rt::Key::Tab && !key.repeat) host.window().right_button(true);
    host.stage().push_input(rt::InputEvent::key_down(key));
  } else {
    if (key.key == rt::Key::Tab) host.window().right_button(false);
    host.stage().push_input(rt::InputEvent::key_up(key));
  }
}

}  // namespace orvik::host
