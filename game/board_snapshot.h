// Board snapshots: a game clip put on a stage in a telling moment of play (bugs bursting, a
// bomb going off, webs closing, bugs tumbling off, the gun aiming with its outline and a hint,
// a strong push, a rainbow's crossing, a finished board flying apart, the map between
// sub-levels, the game-over panel, the red bar of the last seconds, a refused shot, the banner
// and the tally of a sub-level, a rescue), ready for the renderer to draw, so the board's
// animations can be looked at and compared without playing.
#pragma once

#include <string>
#include <vector>

#include "game/game_clip.h"

namespace orvik::game {

enum class SnapshotScene { FreshBoard, Bursting, BombGoingOff, WebClosing, Tumbling, Aiming, StrongPush, RainbowCrossing,
                           LevelComplete, Map, GameOver, LowTime, Refused, LevelBanner, LevelTally, Rescue };

struct SnapshotInfo {
  SnapshotScene scene;
  const char* name;
};
extern const std::vector<SnapshotInfo> kSnapshotScenes;

// Builds the endless or adventure game clip on the stage's root in `scene` and ticks the stage
// to the moment worth drawing. Replaces whatever stood at the game's depth.
GameClip& build_board_snapshot(rt::Stage& stage, SnapshotScene scene, uint64_t seed = 7);

// The adventure's map after `completed` sub-levels (0: the first map, 1-1 blinking), `after_ticks`
// after it opened (by default once the marker has walked to its stop).
GameClip& build_map_snapshot(rt::Stage& stage, int completed, int after_ticks = -1);

}  // namespace orvik::game
