// TutorStandIn: backdrop, text and the skip button.
#include "logic/tutor_stand_in.h"

#include "game/ball.h"
#include "game/tutor_host.h"
#include "runtime/stage.h"
#include "runtime/translate.h"
#include "ui/button.h"
#include "ui/panel.h"

namespace orvik::logic {
namespace {

// A lesson's origin is stage (130, 130).
constexpr double kOriginX = 130, kOriginY = 130;

}  // namespace

TutorStandIn::TutorStandIn() {
  auto* back = create<rt::Clip>("backbtn", 1);
  const rt::Rect area{-kOriginX, -kOriginY, 800 - kOriginX, 600 - kOriginY};
  back->graphics().rect(area, 0x000000, 45);
  back->hit_area = area;
  back->on_release = [] {};
  ui::make_panel(*this, "panel", 2, 40, 90, 460, 200, rt::tr("ОБУЧЕНИЕ"),
                 rt::tr("Следуйте инструкциям, чтобы расположить всех жуков на клетках соответствующего цвета."));
  auto* skip = ui::make_button(*this, "skip_btn", 3, 360, 370, 200, 30, rt::tr("ПРОПУСТИТЬ"));
  skip->on_press = [this] { game::request_sound(*this, "button_click"); };
  skip->on_release = [this] { end(); };
  // Escape skips it and a focus loss is simply taken: left set, either flag would open the
  // game's menu the moment the game starts.
  on_enter_frame = [this] {
    rt::Stage* s = stage();
    if (!s) return;
    const bool escape = s->var("escape_downed").is_true_flag();
    if (escape || s->var("deactivated").is_true_flag()) {
      s->set_var("escape_downed", false);
      s->set_var("deactivated", false);
    }
    if (escape) end();
  };
}

void TutorStandIn::end() {
  on_enter_frame = nullptr;
  game::finish_lesson(*this);
  remove();
}

}  // namespace orvik::logic
