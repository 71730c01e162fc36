// Line drawing on a clip: a list of pen commands the renderer replays in the clip's coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/geometry.h"

namespace orvik::rt {

struct PenCommand {
  enum class Kind { LineStyle, MoveTo, LineTo, BeginFill, EndFill };
  Kind kind;
  double x = 0, y = 0;        // MoveTo / LineTo
  double thickness = 0;       // LineStyle: 0 is a hairline of one device pixel
  uint32_t rgb = 0;           // LineStyle / BeginFill: 0xRRGGBB
  double alpha = 100;         // LineStyle / BeginFill: 0..100
};

class Graphics {
 public:
  // thickness < 0 switches the line off.
  void line_style(double thickness, uint32_t rgb, double alpha = 100) {
    cmds_.push_back({PenCommand::Kind::LineStyle, 0, 0, thickness, rgb, alpha});
  }
  void move_to(double x, double y) { cmds_.push_back({PenCommand::Kind::MoveTo, x, y}); }
  void line_to(double x, double y) { cmds_.push_back({PenCommand::Kind::LineTo, x, y}); }
  void begin_fill(uint32_t rgb, double alpha = 100) {
    cmds_.push_back({PenCommand::Kind::BeginFill, 0, 0, 0, rgb, alpha});
  }
  void end_fill() { cmds_.push_back({PenCommand::Kind::EndFill}); }
  void clear() { cmds_.clear(); }
  // A filled rectangle, a common shorthand.
  void rect(const Rect& r, uint32_t rgb, double alpha = 100) {
    begin_fill(rgb, alpha);
    move_to(r.x0, r.y0);
    line_to(r.x1, r.y0);
    line_to(r.x1, r.y1);
    line_to(r.x0, r.y1);
    line_to(r.x0, r.y0);
    end_fill();
  }

  const std::vector<PenCommand>& commands() const { return cmds_; }
  bool empty() const { return cmds_.empty(); }
  Rect bounds() const {
    Rect r = Rect::none();
    for (const auto& c : cmds_) {
      if (c.kind == PenCommand::Kind::MoveTo || c.kind == PenCommand::Kind::LineTo) {
        r = r.united({c.x, c.y, c.x, c.y});
      }
    }
    return r;
  }

 private:
  std::vector<PenCommand> cmds_;
};

}  // namespace orvik::rt
