// Gamepads as keys, with SDL's virtual controller standing in for one plugged in and out.
#include "host/game_pads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orvik;
using orvik::host::GamePads;

namespace {

std::string name_of(rt::Key k) {
  switch (k) {
    case rt::Key::Up: return "Up";
    case rt::Key::Down: return "Down";
    case rt::Key::Left: return "Left";
    case rt::Key::Right: return "Right";
    case rt::Key::Return: return "Return";
    case rt::Key::Tab: return "Tab";
    case rt::Key::Escape: return "Escape";
    default: return "?";
  }
}

struct Pads : ::testing::Test {
  std::vector<std::string> keys;  // "+Return" pressed, "-Return" released
  std::unique_ptr<GamePads> pads;
  int device = -1;
  SDL_Joystick* stick = nullptr;

  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    pads = std::make_unique<GamePads>([this](const rt::KeyEvent& k, bool down) {
      keys.push_back((down ? "+" : "-") + name_of(k.key));
    });
  }
  void TearDown() override {
    pads.reset();
    if (stick) SDL_JoystickClose(stick);
    SDL_Quit();
  }
  void pump() {
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads->handle(e);
  }
  void plug_in() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    pump();
    stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0);
    pump();
  }
  void stick_x(Sint16 v) {
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, v);
    pump();
  }
};

}  // namespace

TEST_F(Pads, ButtonsAndTheStickAreKeysAndAControllerComesAndGoes) {
  EXPECT_EQ(pads->count(), 0u);
  plug_in();
  EXPECT_EQ(pads->count(), 1u);

  button(SDL_CONTROLLER_BUTTON_A, true);
  button(SDL_CONTROLLER_BUTTON_A, false);
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  button(SDL_CONTROLLER_BUTTON_X, true);
  button(SDL_CONTROLLER_BUTTON_X, false);
  button(SDL_CONTROLLER_BUTTON_START, true);
  button(SDL_CONTROLLER_BUTTON_START, false);
  button(SDL_CONTROLLER_BUTTON_B, true);
  button(SDL_CONTROLLER_BUTTON_B, false);
  EXPECT_EQ(keys, (std::vector<std::string>{"+Return", "-Return", "+Left", "-Left", "+Tab", "-Tab", "+Escape",
                                            "-Escape", "+Escape", "-Escape"}));

  // The stick: pushed far is a press, held there nothing more, back to the middle the release;
  // pushed straight over to the other side, one release and the other press.
  keys.clear();
  stick_x(30000);
  stick_x(32000);
  stick_x(12000);  // between the marks: still held
  stick_x(0);
  stick_x(30000);
  stick_x(-30000);
  EXPECT_EQ(keys, (std::vector<std::string>{"+Right", "-Right", "+Right", "-Right", "+Left"}));

  // Pulled out while a direction is held: its key is let go, and the controller is closed.
  keys.clear();
  SDL_JoystickClose(stick);
  stick = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
  pump();
  EXPECT_EQ(pads->count(), 0u);
  EXPECT_EQ(keys, std::vector<std::string>{"-Left"});
}
