// Writes every generated audio file of the game into a run folder: Sounds/*.ogg and Music/Music.mo3.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/sound_files.h"
#include "tools/audio_gen/effects.h"
#include "tools/audio_gen/music.h"
#include "tools/audio_gen/ogg_encode.h"
#include "tools/audio_gen/xm_writer.h"

namespace orvik::audio_gen {

// Ogg stream serial for a file: a hash of its name, so it is the same on every build.
inline int StreamSerial(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<int>(h & 0x7FFFFFFF);
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline std::vector<unsigned char> EffectFile(std::string_view name) {
  return EncodeOggVorbis(MakeEffect(name), StreamSerial(name));
}

inline std::vector<unsigned char> MusicFile() { return xm::Write(music::BuildModule()); }

// Writes all files under `run_dir`. The effects are split over two threads; each file depends
// only on its own name, so the bytes never depend on the split.
inline void WriteAudioFiles(const std::filesystem::path& run_dir) {
  const auto sounds = run_dir / std::string(host::kSoundsFolder);
  const auto music_dir = run_dir / std::string(host::kMusicFolder);
  std::filesystem::create_directories(sounds);
  std::filesystem::create_directories(music_dir);

  std::vector<std::string_view> effects(host::kSoundSlots.begin() + 1, host::kSoundSlots.end());
  std::string errors[2];
  auto work = [&](std::size_t first) {
    try {
      for (std::size_t i = first; i < effects.size(); i += 2)
        WriteBytes(sounds / std::string(effects[i]), EffectFile(effects[i]));
    } catch (const std::exception& e) {
      errors[first] = e.what();
    }
  };
  std::thread helper(work, 1);
  std::string music_error;
  try {
    WriteBytes(music_dir / std::string(host::kSoundSlots[0]), MusicFile());
  } catch (const std::exception& e) {
    music_error = e.what();
  }
  work(0);
  helper.join();
  for (const auto& e : {music_error, errors[0], errors[1]})
    if (!e.empty()) throw std::runtime_error(e);
}

}  // namespace orvik::audio_gen
