// The sound slot table: the music module and the 29 effect files, in load order. The names are
// the movie's file names, character for character (mind the blank in slot 15).
#pragma once

#include <array>
#include <string_view>

namespace orvik::host {

inline constexpr std::string_view kMusicFolder = "Music/";
inline constexpr std::string_view kSoundsFolder = "Sounds/";

inline constexpr std::array<std::string_view, 30> kSoundSlots = {
    "Music.mo3",          "03_sbivanie_2.ogg",      "03_sbivanie_3.ogg",  "05_bomba_1.ogg",     "05_bomba_2.ogg",
    "05_bomba_3.ogg",     "05_bomba_4.ogg",         "05_bomba_5.ogg",     "06_destroy_bug.ogg", "07_button.ogg",
    "08_combo_1.ogg",     "08_combo_2.ogg",         "08_combo_3.ogg",     "09_Ranbow.ogg",      "10_Strong.ogg",
    "11_Level _Complete.ogg", "12_Level_Start.ogg", "13_Bug_St_1.ogg",    "13_Bug_St_2.ogg",    "13_Bug_St_3.ogg",
    "14_Lockit.ogg",      "15_LockClank.ogg",       "16_Go.ogg",          "17_Pop.ogg",         "18_LevelUp.ogg",
    "01_warning.ogg",     "03_sbivanie_1.ogg",      "19_Show_Menu.ogg",   "20_power_fly.ogg",   "07_button_2.ogg",
};

}  // namespace orvik::host
