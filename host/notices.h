// Notices: what the host tells the player, in the game's language, when the store or the sound
// cannot do their work. The host puts them in root variables; the movie shows them.
#pragma once

#include <string>

#include "host/data_folder.h"
#include "host/store_status.h"

namespace orvik::host {

// How the saves stand for the whole run (played in memory, restored from a backup...): a line
// on the main screen.
inline constexpr const char* kStoreNotice = "store_notice";
// Sound or music that could not start: a line on the main screen.
inline constexpr const char* kSoundNotice = "sound_notice";
// A save (or a read of the saves) that has just failed: a line that stays a few seconds.
inline constexpr const char* kStoreAlert = "store_alert";

// There is no usable data folder, so the run plays in memory.
std::string folder_notice(const DataFolder& folder);
// How the store started; "" when it is on its file and all is well.
std::string store_notice(const StoreStatus& status);
// A command of the store failed.
std::string store_failure_notice(bool saving, StoreProblem problem);
// The audio engine's start: "" when every file loaded. `failed_file` is the first file that did
// not load ("Music/..." or "Sounds/..."), empty when the device itself failed.
std::string sound_notice(bool device_open, const std::string& failed_file);

// The message box of a second copy of the game, which does not start: its title and text.
std::string second_copy_title();
std::string second_copy_notice(const std::string& store_path);

// A path as a short line can show it: the home folder as "~", a long path cut at the front.
std::string short_path(const std::string& path);

}  // namespace orvik::host
