#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz/fuzz_*.cpp) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, then runs each for SECONDS (default 20) on its seed
# corpus tests/fuzz/corpus/<name>/. New inputs collect in build-fuzz/corpus/<name>/; a crash,
# leak or timeout leaves its input in build-fuzz/crashes/ and fails the script.
#   bash tools/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in tests/fuzz/fuzz_*.cpp; do names+=("$(basename "$source" .cpp)"); done
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORVIK_FUZZ=ON -DORVIK_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --target orvik_fuzzers

mkdir -p build-fuzz/crashes
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
passed=0
failed=0
for name in "${names[@]}"; do
  mkdir -p "build-fuzz/corpus/$name"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1
           -artifact_prefix="build-fuzz/crashes/$name-" -close_fd_mask=2)
  [ -f "tests/fuzz/$name.dict" ] && options+=(-dict="tests/fuzz/$name.dict")
  [ "$name" = fuzz_drive_script ] && options+=(-max_len=1024)
  echo "== $name: ${seconds}s" >&2
  if ! "build-fuzz/tests/fuzz/$name" "${options[@]}" "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" \
       2>"build-fuzz/$name.log"; then
    tail -n 60 "build-fuzz/$name.log" >&2
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
  grep -E "^(Done|stat::number_of_executed_units|stat::new_units_added)" "build-fuzz/$name.log" >&2 || true
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
