// The game's SVG art, carried inside the executable.
#pragma once

#include "tools/embed/embedded_file.h"

namespace orvik::art {

// Every SVG under art/, named by its path without ".svg" ("bugs/bug").
std::span<const EmbeddedFile> art_files();

}  // namespace orvik::art
