// The start-up logo screens: a white stage, the publisher's logo, then the developer's, each
// faded in, held (a click or a key skips to the end of the hold) and faded out.
#include "movie/root/root.h"
#include "runtime/tween.h"

namespace orvik::movie {
namespace {

struct Span {
  int first, last;
  bool has(int f) const { return f >= first && f <= last; }
  // 0 at the first frame, 100 at the last, eased.
  double ramp(int f) const { return rt::ease(rt::Easing::RegularInOut, f - first, 0, 100, last - first); }
};

constexpr int kLastLogoFrame = 271;
constexpr Span kPublisherIn{92, 110}, kPublisherHold{111, 160}, kPublisherOut{162, 181};
constexpr Span kDeveloperIn{180, 199}, kDeveloperHold{201, 250}, kDeveloperOut{251, 270};

}  // namespace

void Root::build_logo_sequence() {
  for (int f = kLogoStart; f <= kLastLogoFrame; ++f) on_frame(f, [this, f] { logo_frame(f); });
}

void Root::logo_frame(int f) {
  rt::Clip* bg = child_ptr("logo_bg");
  if (f == kLogoStart) {
    bg = create<rt::Clip>("logo_bg", 1);
    bg->graphics().rect({0, 0, 800, 600}, 0xFFFFFF);
  }
  if (f == kPublisherIn.first) {
    if (!version_check()) {
      stop();
      return;
    }
    show_logo("publisher_logo", 2);
  }
  if (f == kDeveloperIn.first) show_logo("developer_logo", 3);

  rt::Clip* publisher = child_ptr("publisher_logo");
  rt::Clip* developer = child_ptr("developer_logo");
  if (publisher) {
    if (kPublisherIn.has(f)) publisher->alpha = kPublisherIn.ramp(f);
    if (kPublisherHold.has(f)) publisher->alpha = 100;
    if (kPublisherOut.has(f)) publisher->alpha = 100 - kPublisherOut.ramp(f);
    if (f > kPublisherOut.last) publisher->remove();
  }
  if (developer) {
    if (kDeveloperIn.has(f)) developer->alpha = kDeveloperIn.ramp(f);
    if (f > kDeveloperIn.last && f < kDeveloperOut.first) developer->alpha = 100;
    if (kDeveloperOut.has(f)) developer->alpha = 100 - kDeveloperOut.ramp(f);
    if (f > kDeveloperOut.last) developer->remove();
  }

  // During a hold a press skips to its last frame; during the fades presses are ignored.
  if (bg) {
    for (const Span& hold : {kPublisherHold, kDeveloperHold}) {
      if (f == hold.first) {
        const int end = hold.last;
        bg->on_mouse_down = [this, end] { goto_and_play(end); };
        bg->on_key_down = [this, end](const rt::KeyEvent&) { goto_and_play(end); };
      }
      if (f == hold.last + 1) {
        bg->on_mouse_down = nullptr;
        bg->on_key_down = nullptr;
      }
    }
  }
}

void Root::show_logo(const char* logo_symbol, int depth) {
  auto* c = create<rt::Clip>(logo_symbol, depth);
  c->symbol = logo_symbol;
  c->x = 400;  // the pictures are drawn centred on their origin
  c->y = 300;
  c->alpha = 0;
}

}  // namespace orvik::movie
