// The tuning tables carried inside the executable: "TXT_ADV", "TXT_ENDL", "TXT_VOL".
#pragma once

#include "tools/embed/embedded_file.h"

namespace orvik::resources {

std::span<const EmbeddedFile> resource_files();

}  // namespace orvik::resources
