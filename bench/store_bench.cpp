// Store command latency: one acknowledged write (`setGameScore`, a transaction with a full sync)
// and one read (`getHighScore`), through the store as the bridge calls it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/store.h"

namespace {

struct StoreDir {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvik-store-bench-" + std::to_string(getpid()));
  StoreDir() { std::filesystem::create_directories(dir); }
  ~StoreDir() { std::filesystem::remove_all(dir); }
};

void BM_StoreWrite(benchmark::State& state) {
  StoreDir d;
  orvik::host::Store store((d.dir / "store.sqlite").string());
  store.new_player("Ира");
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.set_game_score(std::to_string(++n)));
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreRead(benchmark::State& state) {
  StoreDir d;
  orvik::host::Store store((d.dir / "store.sqlite").string());
  store.new_player("Ира");
  for (auto _ : state) benchmark::DoNotOptimize(store.get_high_score(""));
}
BENCHMARK(BM_StoreRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
