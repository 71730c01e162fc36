// Writes the contact sheets of the art kit and snapshots of the board as PNGs, to look them over.
// usage: orvik-contact-sheet OUT_DIR [SCALE]   (SCALE 1 = 800x600 per page, the size played at)
// ORVIK_CATALOGUE=path/to/orvik.mo draws the texts in that catalogue's language.
#include <cstdlib>
#include <functional>
#include <utility>
#include <iostream>
#include <string>

#include "art/art_files.h"
#include "game/board_snapshot.h"
#include "game/map_road.h"
#include "game/game_menu.h"
#include "render/renderer.h"
#include "tools/demo/scenes.h"
#include "tools/snap_language.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: orvik-contact-sheet OUT_DIR [SCALE]\n";
    return 2;
  }
  const std::string dir = argv[1];
  const double scale = argc > 2 ? std::atof(argv[2]) : 1.0;
  if (!(scale > 0 && scale <= 8)) {
    std::cerr << "orvik-contact-sheet: SCALE must be a number from 0 to 8\n";
    return 2;
  }
  if (std::string error; !orvik::tools::use_snapshot_catalogue(&error)) {
    std::cerr << "orvik-contact-sheet: " << error << "\n";
    return 2;
  }
  orvik::render::ArtCache art(orvik::art::art_files());
  orvik::render::Renderer renderer(art);
  for (int page = 1; page <= orvik::demo::kContactPages; ++page) {
    orvik::rt::Stage stage;
    renderer.provide_art_bounds(stage);
    orvik::demo::build_contact_sheet(stage, page);
    const std::string path = dir + "/contact_sheet_" + std::to_string(page) + ".png";
    std::string error;
    if (!orvik::render::write_png(renderer, stage, path, static_cast<int>(800 * scale), static_cast<int>(600 * scale),
                                  &error)) {
      std::cerr << "orvik-contact-sheet: " << path << ": " << error << "\n";
      return 1;
    }
    std::cout << path << "\n";
  }
  // The board in telling moments of play: bursting, a bomb going off, webs closing, tumbling.
  for (const auto& info : orvik::game::kSnapshotScenes) {
    orvik::rt::Stage stage;
    renderer.provide_art_bounds(stage);
    orvik::game::build_board_snapshot(stage, info.scene);
    const std::string path = dir + "/board_" + info.name + ".png";
    std::string error;
    if (!orvik::render::write_png(renderer, stage, path, static_cast<int>(800 * scale), static_cast<int>(600 * scale),
                                  &error)) {
      std::cerr << "orvik-contact-sheet: " << path << ": " << error << "\n";
      return 1;
    }
    std::cout << path << "\n";
  }
  // The map at the first, a middle and the last sub-level, and a board on each background.
  auto snap = [&](const std::string& name, const std::function<void(orvik::rt::Stage&)>& build) {
    orvik::rt::Stage stage;
    renderer.provide_art_bounds(stage);
    build(stage);
    const std::string path = dir + "/" + name + ".png";
    std::string error;
    if (!orvik::render::write_png(renderer, stage, path, static_cast<int>(800 * scale), static_cast<int>(600 * scale),
                                  &error)) {
      std::cerr << "orvik-contact-sheet: " << path << ": " << error << "\n";
      return false;
    }
    std::cout << path << "\n";
    return true;
  };
  for (const auto& [name, completed] : {std::pair{"map_1-1", 0}, std::pair{"map_3-3", 11}, std::pair{"map_4-1", 15},
                                        std::pair{"map_10-7", 63}}) {
    if (!snap(name, [c = completed](orvik::rt::Stage& s) { orvik::game::build_map_snapshot(s, c); })) return 1;
  }
  // The marker half-way along the road to its next stop, as the map opens.
  if (!snap("map_4-1_walking", [](orvik::rt::Stage& s) {
        orvik::game::build_map_snapshot(s, 15, orvik::game::kTravelDelay + orvik::game::kTravelTicks / 2);
      })) {
    return 1;
  }
  for (int background = 1; background <= 7; ++background) {
    if (!snap("board_background_" + std::to_string(background), [background](orvik::rt::Stage& s) {
          auto& game = orvik::game::build_board_snapshot(s, orvik::game::SnapshotScene::FreshBoard);
          if (orvik::rt::Clip* bg = game.child_ptr("background_")) bg->goto_and_stop(background);
        })) {
      return 1;
    }
  }
  // The pause menu's pages over a board in play: the menu, the options and the five help pages.
  for (int page : {1, 4, 5, 6, 7, 8, 9}) {
    if (!snap("game_menu_page_" + std::to_string(page), [page](orvik::rt::Stage& s) {
          auto& game = orvik::game::build_board_snapshot(s, orvik::game::SnapshotScene::Aiming);
          orvik::game::GameMenu* menu = game.game_menu();
          if (!menu) return;
          s.run_script([&] {
            menu->open();
            menu->goto_and_stop(page);
          });
          s.tick();
        })) {
      return 1;
    }
  }
  return 0;
}
