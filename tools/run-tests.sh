#!/usr/bin/env bash
# Installs what the build needs (Debian 12), builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test, then fuzzes each fuzz target briefly in a
# clang build. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
zefo_install_packages

build=${ZEFO_TEST_BUILD_DIR:-build-test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEFO_SANITIZE=ON -DZEFO_BENCHMARKS=ON
cmake --build "$build"

fuzz_build=${ZEFO_FUZZ_BUILD_DIR:-build-fuzz}
fuzz_seconds=${ZEFO_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" -gt 0 ]; then
  CC=clang CXX=clang++ cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DZEFO_SANITIZE=ON -DZEFO_FUZZ=ON
  cmake --build "$fuzz_build" --target fuzzers
  export QT_QPA_PLATFORM=offscreen
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  for fuzzer in "$fuzz_build"/fuzz/*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    corpus=$(mktemp -d)
    echo "fuzzing $name for ${fuzz_seconds}s"
    "$fuzzer" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" $(cat "$fuzz_build/fuzz/$name.corpus" 2>/dev/null) \
      > "$fuzz_build/$name.log" 2>&1 || { tail -50 "$fuzz_build/$name.log"; echo "fuzzer $name failed"; exit 1; }
    rm -rf "$corpus"
  done
fi

ctest --test-dir "$build" --output-on-failure -j2
