// The player's data folder, where the store lives: "$XDG_DATA_HOME/StoneQuill/Orvik/", or
// "$HOME/.local/share/StoneQuill/Orvik/" (the folder SDL_GetPrefPath names on Linux). Only an
// absolute path counts, as the XDG rules say: a relative or empty variable would put the saves
// wherever the game happened to be started.
#pragma once

#include <functional>
#include <string>

namespace orvik::host {

struct DataFolder {
  std::string path;   // the folder, with a trailing "/"; empty when there is none
  std::string tried;  // the folder that could not be made; empty when no variable names a base
  int error = 0;      // why it could not be made (errno)
};

// Finds the folder and makes it (mode 0700, as SDL does) when it is missing.
DataFolder user_data_folder();

// The player's store file, or ":memory:" when there is no usable folder: then `notice` says so
// to the player (in the language spoken when it is called) and stderr says why. Never a file in
// the current folder, where the saves would seem lost the next time the game starts from
// elsewhere.
std::string user_store_path(std::function<std::string()>* notice);

}  // namespace orvik::host
