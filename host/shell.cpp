// Shell: SDL start-up, the main loop with its three clocks, and event translation.
#include "host/shell.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>

#include "art/art_files.h"
#include "host/data_folder.h"
#include "host/game_pads.h"
#include "host/key_input.h"
#include "host/language.h"
#include "host/notices.h"
#include "host/pointer_shape.h"
#include "host/screen.h"
#include "render/renderer.h"

namespace orvik::host {
namespace {

constexpr Uint32 kTickMs = 1000 / rt::kTicksPerSecond;  // the movie's 25 ticks a second
constexpr Uint32 kWindowTimerMs = 10;                   // screen-mode requests
constexpr Uint32 kKeyPollMs = 40;                        // the Escape poll

// The real window as the window state sees it.
class ScreenDisplay : public Display {
 public:
  explicit ScreenDisplay(Screen& screen) : screen_(screen) {}
  void show_windowed() override {
    screen_.set_fullscreen(false);
    switched = true;
  }
  void show_fullscreen() override {
    screen_.set_fullscreen(true);
    switched = true;
  }
  void minimise() override { SDL_MinimizeWindow(screen_.window()); }
  void restore() override {
    if (SDL_GetWindowFlags(screen_.window()) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(screen_.window());
  }
  bool switched = false;

 private:
  Screen& screen_;
};

// Where this run keeps its saves, and the lock on them.
struct StoreChoice {
  std::string path;
  std::shared_ptr<StoreLock> lock;
  std::function<std::string()> notice;
};

StoreChoice choose_store(const ShellOptions& options) {
  StoreChoice store;
  store.path = options.store_path.empty() ? user_store_path(&store.notice) : options.store_path;
  if (store.path != ":memory:") store.lock = std::make_shared<StoreLock>(store.path);
  return store;
}

rt::KeyEvent key_event(const SDL_Keysym& k) {
  switch (k.sym) {
    case SDLK_ESCAPE: return {rt::Key::Escape, 0};
    case SDLK_SPACE: return {rt::Key::Space, U' '};
    case SDLK_RETURN: case SDLK_KP_ENTER: return {rt::Key::Return, 0};
    case SDLK_BACKSPACE: return {rt::Key::BackSpace, 0};
    case SDLK_DELETE: return {rt::Key::Delete, 0};
    case SDLK_LEFT: return {rt::Key::Left, 0};
    case SDLK_RIGHT: return {rt::Key::Right, 0};
    case SDLK_UP: return {rt::Key::Up, 0};
    case SDLK_DOWN: return {rt::Key::Down, 0};
    case SDLK_HOME: return {rt::Key::Home, 0};
    case SDLK_END: return {rt::Key::End, 0};
    case SDLK_TAB: return {rt::Key::Tab, 0};
    default: break;
  }
  if (k.sym > 32 && k.sym < 127) return {rt::Key::Character, static_cast<char32_t>(k.sym)};
  return {rt::Key::Other, 0};
}

class Shell {
 public:
  Shell(const ShellOptions& options, const StoreChoice& store, const GameHost::BuildMovie& build_movie)
      : screen_("Orvik", options.fullscreen),
        display_(screen_),
        art_(art::art_files()),
        renderer_(art_),
        host_(host_options(store), display_, [&](rt::Stage& stage) {
                renderer_.provide_art_bounds(stage);
                if (build_movie) build_movie(stage);
              }) {}

  GameHost::Options host_options(const StoreChoice& store) {
    GameHost::Options o;
    o.store_path = store.path;
    o.store_lock = store.lock;
    o.store_notice = store.notice;
    o.seed = std::random_device{}();
    o.set_caption = [this](const std::string& caption) {
      std::fprintf(stderr, "orvik: window caption now \"%s\"\n", caption.c_str());
      SDL_SetWindowTitle(screen_.window(), caption.c_str());
    };
    return o;
  }

  void run() {
    SDL_StartTextInput();
    // ORVIK_FRAME_LOG=FILE: one line a tick, for the figures script: the tick's number, when it
    // was due and when it began (ms since start), and how long the tick and then its frame took.
    std::FILE* frame_log = nullptr;
    if (const char* path = std::getenv("ORVIK_FRAME_LOG")) frame_log = std::fopen(path, "w");
    if (frame_log) std::setvbuf(frame_log, nullptr, _IOLBF, 0);
    const Uint64 start = SDL_GetTicks64();
    Uint64 now = SDL_GetTicks64();
    Uint64 next_tick = now, next_poll = now;
    while (!host_.exit_requested() && !quit_) {
      const bool pending = host_.window().fullscreen_requested() || host_.window().windowed_requested();
      now = SDL_GetTicks64();
      Uint64 wake = std::min(next_tick, next_poll);
      if (pending) wake = std::min(wake, window_timer_due_);
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, wake > now ? static_cast<int>(wake - now) : 0)) {
        handle(e);
        while (SDL_PollEvent(&e)) handle(e);
      }
      now = SDL_GetTicks64();
      if (pending && now >= window_timer_due_) window_timer();
      if (now >= next_poll) {
        next_poll += kKeyPollMs;
        if (now > next_poll + 200) next_poll = now + kKeyPollMs;
        if (focused_) host_.window().key_poll(SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_ESCAPE] != 0);
      }
      if (now >= next_tick) {
        const Uint64 due = next_tick, began = SDL_GetPerformanceCounter();
        next_tick += kTickMs;
        if (now > next_tick + 200) next_tick = now + kTickMs;  // after a stall, don't race to catch up
        host_.stage().tick();
        const Uint64 ticked = SDL_GetPerformanceCounter();
        pointer_shape_.update(host_.stage());
        if (!host_.window().fullscreen_requested() && !host_.window().windowed_requested()) {
          window_timer_due_ = SDL_GetTicks64() + kWindowTimerMs;
        }
        // A still screen is not drawn again: an idle game costs next to nothing. Art still being
        // rasterised for the last frame is looked for on every tick, and a fade between screens
        // is drawn through. While the picture keeps changing (a board in play) each tick is
        // drawn straight, and drawing finds what changed; once a frame finds nothing changed, the
        // scene's fingerprint decides whether the next one is worth building.
        bool draw = changing_ || redraw_ || screen_.pending() || screen_.fading();
        if (!draw) draw = render::Renderer::scene_signature(host_.stage()) != drawn_signature_;
        if (draw) {
          changing_ = screen_.draw(renderer_, host_.stage(), redraw_);
          if (!changing_) drawn_signature_ = render::Renderer::scene_signature(host_.stage());
          redraw_ = false;
        }
        if (frame_log) {
          const auto ms = [](Uint64 from, Uint64 to) {
            return static_cast<double>(to - from) * 1000 / static_cast<double>(SDL_GetPerformanceFrequency());
          };
          std::fprintf(frame_log, "%llu %llu %llu %.2f %.2f\n", static_cast<unsigned long long>(host_.stage().ticks()),
                       static_cast<unsigned long long>(due - start), static_cast<unsigned long long>(now - start),
                       ms(began, ticked), ms(ticked, SDL_GetPerformanceCounter()));
        }
      }
    }
    if (frame_log) std::fclose(frame_log);
    SDL_StopTextInput();
  }

 private:
  void window_timer() {
    host_.window().timer_tick(display_);
    if (display_.switched) {
      // SDL reports one stale pointer position after a mode switch: ignore it, ask afresh.
      display_.switched = false;
      skip_motion_ = true;
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      const rt::Point p = screen_.to_stage(mx, my);
      host_.stage().push_input(rt::InputEvent::move(p.x, p.y));
    }
  }

  void handle(const SDL_Event& e) {
    rt::Stage& stage = host_.stage();
    if (pads_.handle(e)) return;
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_MOUSEMOTION: {
        if (skip_motion_) {
          skip_motion_ = false;
          break;
        }
        const rt::Point p = screen_.to_stage(e.motion.x, e.motion.y);
        stage.push_input(rt::InputEvent::move(p.x, p.y));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.button.button == SDL_BUTTON_RIGHT) {
          // The right button reaches the movie only as the host's flags, never as a click. The
          // second press of a double click counts as a double click, not a press, and is not
          // reported; its release is.
          if (!down || e.button.clicks % 2 == 1) host_.window().right_button(down);
        } else if (e.button.button == SDL_BUTTON_LEFT) {
          const rt::Point p = screen_.to_stage(e.button.x, e.button.y);
          stage.push_input(down ? rt::InputEvent::down(p.x, p.y) : rt::InputEvent::up(p.x, p.y));
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        rt::KeyEvent k = key_event(e.key.keysym);
        k.repeat = e.key.repeat != 0;
        key_input(host_, k, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_TEXTINPUT:
        stage.push_input(rt::InputEvent::typed(e.text.text));
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            host_.window().focus_lost(display_);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            host_.window().focus_gained();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            redraw_ = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            host_.window().minimised();
            break;
          case SDL_WINDOWEVENT_RESTORED:
            host_.window().restored(display_);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }

  Screen screen_;
  ScreenDisplay display_;
  render::ArtCache art_;
  render::Renderer renderer_;
  GameHost host_;
  GamePads pads_{[this](const rt::KeyEvent& k, bool down) { key_input(host_, k, down); }};
  // The system's hand over buttons, its arrow elsewhere.
  std::unique_ptr<SDL_Cursor, void (*)(SDL_Cursor*)> hand_cursor_{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND),
                                                                   SDL_FreeCursor};
  std::unique_ptr<SDL_Cursor, void (*)(SDL_Cursor*)> arrow_cursor_{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW),
                                                                    SDL_FreeCursor};
  PointerShape pointer_shape_{[this](bool hand) {
    if (SDL_Cursor* c = (hand ? hand_cursor_ : arrow_cursor_).get()) SDL_SetCursor(c);
  }};
  Uint64 window_timer_due_ = 0;
  uint64_t drawn_signature_ = 0;  // the scene on screen, once a frame found nothing changed
  bool changing_ = false;         // the last frame drawn changed something
  bool redraw_ = true;
  bool focused_ = true;
  bool quit_ = false;
  bool skip_motion_ = false;
};

}  // namespace

int run_shell(const ShellOptions& options, const GameHost::BuildMovie& build_movie) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "orvik: cannot start SDL: %s\n", SDL_GetError());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Orvik", SDL_GetError(), nullptr);
    return 1;
  }
  // Gamepads are a bonus: without them the game plays by mouse and keyboard.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "orvik: no gamepads: %s\n", SDL_GetError());
  }
  int status = 0;
  try {
    // Before any window: a second copy must leave the store and the screen as they are.
    const StoreChoice store = choose_store(options);
    Shell shell(options, store, build_movie);
    shell.run();
  } catch (const StoreInUse& in_use) {
    std::fprintf(stderr, "orvik: %s; not starting a second copy\n", in_use.what());
    // The store is not ours to read: the desktop's language it is.
    speak_desktop_language();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, second_copy_title().c_str(),
                             second_copy_notice(in_use.path).c_str(), nullptr);
    status = 1;
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "orvik: %s\n", ex.what());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Orvik", ex.what(), nullptr);
    status = 1;
  }
  SDL_Quit();
  return status;
}

}  // namespace orvik::host
