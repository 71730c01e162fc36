// Notices: the texts.
#include "host/notices.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "host/sound_files.h"

namespace orvik::host {

namespace {

// Longest path a notice shows, in characters; the line must fit the stage in one row.
constexpr std::size_t kPathChars = 40;

std::string folder_of(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

// Counts UTF-8 characters, not bytes.
std::size_t characters(const std::string& s) {
  std::size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Why a folder cannot hold the saves.
std::string folder_problem(const std::string& folder, StoreProblem problem) {
  const std::string shown = short_path(folder);
  switch (problem) {
    case StoreProblem::kDiskFull: return "диск заполнен (" + shown + ")";
    case StoreProblem::kBusy: return "файл сохранений занят другой программой";
    case StoreProblem::kNoAccess: return "папка " + shown + " недоступна для записи";
    default: return "не удаётся писать в папку " + shown;
  }
}

std::string problem_text(StoreProblem problem) {
  switch (problem) {
    case StoreProblem::kDiskFull: return "диск заполнен";
    case StoreProblem::kBusy: return "файл занят другой программой";
    case StoreProblem::kNoAccess: return "нет доступа к файлу";
    case StoreProblem::kNotAFile: return "файл недоступен";
    case StoreProblem::kBadData: return "в файле чужие данные";
    default: return "ошибка диска";
  }
}

}  // namespace

std::string short_path(const std::string& path) {
  std::string shown = path;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/' && std::string(home) != "/") {
    const std::string prefix = home;
    if (shown.compare(0, prefix.size(), prefix) == 0 && (shown.size() == prefix.size() || shown[prefix.size()] == '/')) {
      shown = "~" + shown.substr(prefix.size());
    }
  }
  if (characters(shown) <= kPathChars) return shown;
  // Keep the end, which names the game's own folders, from a "/" on.
  std::size_t cut = shown.size();
  std::size_t kept = 0;
  while (cut > 0) {
    const std::size_t at = shown.rfind('/', cut - 1);
    if (at == std::string::npos || characters(shown.substr(at)) + 1 > kPathChars) break;
    cut = at;
    kept = shown.size() - at;
  }
  if (kept == 0) {
    // One name longer than the whole line: its last characters.
    std::size_t at = shown.size();
    for (std::size_t n = 0; at > 0 && n + 1 < kPathChars;) {
      --at;
      if ((static_cast<unsigned char>(shown[at]) & 0xC0) != 0x80) ++n;
    }
    return "…" + shown.substr(at);
  }
  return "…" + shown.substr(cut);
}

std::string folder_notice(const DataFolder& folder) {
  if (folder.tried.empty()) return "Прогресс не сохранится: не задана домашняя папка (HOME)";
  switch (folder.error) {
    case ENOTDIR:
    case EEXIST: return "Прогресс не сохранится: " + short_path(folder.tried) + " — не папка";
    case ENOSPC:
    case EDQUOT: return "Прогресс не сохранится: диск заполнен (" + short_path(folder.tried) + ")";
    default: return "Прогресс не сохранится: папка " + short_path(folder.tried) + " недоступна";
  }
}

std::string store_notice(const StoreStatus& status) {
  switch (status.state) {
    case StoreStatus::State::kFile: return "";
    case StoreStatus::State::kRestored: {
      std::tm local{};
      localtime_r(&status.backup_time, &local);
      char when[32];
      std::strftime(when, sizeof when, "%d.%m.%Y %H:%M", &local);
      return std::string("Сохранения были повреждены и восстановлены из копии от ") + when;
    }
    case StoreStatus::State::kFresh: return "Сохранения были повреждены и отложены; копий нет, игра начата заново";
    case StoreStatus::State::kMemory: break;
  }
  switch (status.problem) {
    case StoreProblem::kNone: return "";  // memory was asked for
    case StoreProblem::kNotAFile:
      return "Прогресс не сохранится: " + short_path(status.path) + " — папка, а не файл";
    default: return "Прогресс не сохранится: " + folder_problem(folder_of(status.path), status.problem);
  }
}

std::string store_failure_notice(bool saving, StoreProblem problem) {
  return (saving ? "Не удалось сохранить: " : "Не удалось прочитать сохранения: ") + problem_text(problem);
}

std::string sound_notice(bool device_open, const std::string& failed_file) {
  if (!device_open) return "Игра идёт без звука: звуковое устройство недоступно";
  if (failed_file.empty()) return "";
  // Loading stops at the first file that fails: everything after it is silent too.
  if (failed_file.rfind(kMusicFolder, 0) == 0) return "Игра идёт без звука: не загружен файл " + failed_file;
  if (failed_file == std::string(kSoundsFolder) + std::string(kSoundSlots[1])) {
    return "Звуки не играют (только музыка): не загружен файл " + failed_file;
  }
  return "Часть звуков не играет: не загружен файл " + failed_file;
}

}  // namespace orvik::host
