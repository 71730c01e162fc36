// The snapshot tools' language: ORVIK_CATALOGUE names a compiled catalogue (for instance
// build/host/locale/en/LC_MESSAGES/orvik.mo) to draw the texts in; unset, they show as written.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/translate.h"

namespace orvik::tools {

// False, with the reason, when ORVIK_CATALOGUE names a file that is not a catalogue.
inline bool use_snapshot_catalogue(std::string* error) {
  const char* path = std::getenv("ORVIK_CATALOGUE");
  if (!path || !*path) return true;
  auto c = rt::Catalogue::read(path, error);
  if (!c) {
    if (error) *error = std::string(path) + ": " + *error;
    return false;
  }
  rt::set_catalogue(std::make_shared<const rt::Catalogue>(std::move(*c)));
  return true;
}

}  // namespace orvik::tools
