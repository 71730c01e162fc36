// Notices: the texts.
#include "host/notices.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "host/sound_files.h"
#include "runtime/translate.h"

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

// A folder that cannot hold the saves, and why.
std::string folder_problem(const std::string& folder, StoreProblem problem) {
  const std::string shown = short_path(folder);
  switch (problem) {
    case StoreProblem::kDiskFull: return rt::tr("Прогресс не сохранится: диск заполнен ({path})", {{"path", shown}});
    case StoreProblem::kBusy: return rt::tr("Прогресс не сохранится: файл сохранений занят другой программой");
    case StoreProblem::kNoAccess:
      return rt::tr("Прогресс не сохранится: папка {path} недоступна для записи", {{"path", shown}});
    default: return rt::tr("Прогресс не сохранится: не удаётся писать в папку {path}", {{"path", shown}});
  }
}

// Why a save or a read of the saves failed.
std::string problem_text(StoreProblem problem) {
  switch (problem) {
    // TRANSLATORS: why a save failed, after "Не удалось сохранить: " ("Couldn't save: ").
    case StoreProblem::kDiskFull: return rt::tr("диск заполнен");
    case StoreProblem::kBusy: return rt::tr("файл занят другой программой");
    case StoreProblem::kNoAccess: return rt::tr("нет доступа к файлу");
    case StoreProblem::kNotAFile: return rt::tr("файл недоступен");
    case StoreProblem::kBadData: return rt::tr("в файле чужие данные");
    default: return rt::tr("ошибка диска");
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
  if (folder.tried.empty()) return rt::tr("Прогресс не сохранится: не задана домашняя папка (HOME)");
  const std::string shown = short_path(folder.tried);
  switch (folder.error) {
    case ENOTDIR:
    case EEXIST: return rt::tr("Прогресс не сохранится: {path} — не папка", {{"path", shown}});
    case ENOSPC:
    case EDQUOT: return rt::tr("Прогресс не сохранится: диск заполнен ({path})", {{"path", shown}});
    default: return rt::tr("Прогресс не сохранится: папка {path} недоступна", {{"path", shown}});
  }
}

std::string store_notice(const StoreStatus& status) {
  switch (status.state) {
    case StoreStatus::State::kFile: return "";
    case StoreStatus::State::kRestored: {
      std::tm local{};
      localtime_r(&status.backup_time, &local);
      char when[64];
      // TRANSLATORS: how the backup's date and time print (strftime), e.g. "%Y-%m-%d %H:%M".
      // xgettext:no-c-format
      const std::string format = rt::tr("%d.%m.%Y %H:%M");
      if (std::strftime(when, sizeof when, format.c_str(), &local) == 0) when[0] = '\0';
      return rt::tr("Сохранения были повреждены и восстановлены из копии от {date}", {{"date", when}});
    }
    case StoreStatus::State::kFresh:
      return rt::tr("Сохранения были повреждены и отложены; копий нет, игра начата заново");
    case StoreStatus::State::kMemory: break;
  }
  switch (status.problem) {
    case StoreProblem::kNone: return "";  // memory was asked for
    case StoreProblem::kNotAFile:
      return rt::tr("Прогресс не сохранится: {path} — папка, а не файл", {{"path", short_path(status.path)}});
    default: return folder_problem(folder_of(status.path), status.problem);
  }
}

std::string store_failure_notice(bool saving, StoreProblem problem) {
  const std::string reason = problem_text(problem);
  return saving ? rt::tr("Не удалось сохранить: {reason}", {{"reason", reason}})
                : rt::tr("Не удалось прочитать сохранения: {reason}", {{"reason", reason}});
}

std::string sound_notice(bool device_open, const std::string& failed_file) {
  if (!device_open) return rt::tr("Игра идёт без звука: звуковое устройство недоступно");
  if (failed_file.empty()) return "";
  // Loading stops at the first file that fails: everything after it is silent too.
  if (failed_file.rfind(kMusicFolder, 0) == 0) {
    return rt::tr("Игра идёт без звука: не загружен файл {file}", {{"file", failed_file}});
  }
  if (failed_file == std::string(kSoundsFolder) + std::string(kSoundSlots[1])) {
    return rt::tr("Звуки не играют (только музыка): не загружен файл {file}", {{"file", failed_file}});
  }
  return rt::tr("Часть звуков не играет: не загружен файл {file}", {{"file", failed_file}});
}

std::string second_copy_title() { return rt::tr("Орвик"); }

std::string second_copy_notice(const std::string& store_path) {
  return rt::tr("Орвик уже запущен.\n\nВторая копия игры не запускается, чтобы не испортить сохранения ({path}).\n"
                "Закройте эту копию и вернитесь в открытую игру.",
                {{"path", store_path}});
}

}  // namespace orvik::host
