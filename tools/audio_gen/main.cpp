// orvik-audio-gen OUTDIR: synthesises the game's sound effects and music into OUTDIR.
#include <cstdio>
#include <exception>

#include "tools/audio_gen/generate.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  try {
    orvik::audio_gen::WriteAudioFiles(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvik-audio-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
