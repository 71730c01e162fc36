// The game clip's passing read-outs: the banner of a sub-level's start, the tally of its points
// at its end, the call of a rescue, and the flash of a refused line. Each only draws over the
// board; none takes a click or holds up the game's ticks.
#include <cmath>
#include <string>

#include "game/bug_kind.h"
#include "game/callouts.h"
#include "game/game_clip.h"
#include "runtime/translate.h"

namespace orvik::game {
namespace {

constexpr double kCalloutX = 515, kCalloutY = 290;  // the board's middle
constexpr double kBannerY = 220;                     // above the middle, where a first pass's points rise less
constexpr double kRescueY = 410;                     // below a combo call that may still show
constexpr int kBannerTicks = 40;
constexpr int kRescueTicks = 40;

// "+21 очко", "+22 очка" or "+25 очков": the points a sub-level earned, in the form the number asks.
std::string points_earned(double points) {
  return rt::fill(rt::trn("+{n} очко", "+{n} очка", "+{n} очков", std::llround(std::fabs(points))),
                  {{"n", rt::number_text(points)}});
}

}  // namespace

void GameClip::call_out(int at_depth, const std::string& name, int look, const std::string& title,
                        const std::string& detail, int ticks, double at_x, double at_y) {
  auto* c = create<Callout>(name, at_depth, static_cast<Callout::Look>(look), title, detail, ticks);
  c->x = at_x;
  c->y = at_y;
}

void GameClip::show_level_banner() {
  level_start_score = score;
  call_out(depth::kCallout, "level_banner", static_cast<int>(Callout::Look::Level),
           rt::tr("Уровень {level}", {{"level", lev_txt}}), "",
           kBannerTicks, kCalloutX, kBannerY);
}

void GameClip::show_level_tally() {
  // It lasts exactly as long as the board takes to fly apart, so it is gone when the map comes.
  const double points = score - level_start_score;
  call_out(depth::kCallout, "level_tally", static_cast<int>(Callout::Look::Done),
           rt::tr("Уровень {level} пройден!", {{"level", lev_txt}}), points_earned(points), kFlyApartTicks, kCalloutX,
           kCalloutY);
}

void GameClip::announce_rescue() {
  const bool rainbow = gun_ball()->current_frame() == kRainbow;
  call_out(depth::kRescueCall, "rescue_call", static_cast<int>(Callout::Look::Warning), rt::tr("Ходов нет!"),
           rainbow ? rt::tr("Вам помогает радужный жук") : rt::tr("Вам помогает сильный жук"), kRescueTicks, kCalloutX,
           kRescueY);
}

void GameClip::flash_refused() {
  // The line the refused shot aimed at, as the aim outline draws it, a little wider.
  const EntryPoint e = [this] {
    if (gun->dir == "left") return EntryPoint{Side::Left, gun->yy};
    if (gun->dir == "right") return EntryPoint{Side::Right, gun->yy};
    if (gun->dir == "bottom") return EntryPoint{Side::Bottom, gun->xx};
    return EntryPoint{Side::Top, gun->xx};
  }();
  const double k = kCellPitch * e.line;
  const rt::Rect r = is_row(e.side) ? rt::Rect{-31, k - 33, 333, k + 31} : rt::Rect{k - 31, -33, k + 33, 331};
  auto* flash = create<RefuseFlash>("refused_line", depth::kRefuseFlash, r);
  flash->x = balls_cont->x;
  flash->y = balls_cont->y;
}

}  // namespace orvik::game
