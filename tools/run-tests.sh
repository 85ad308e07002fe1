#!/usr/bin/env bash
# Installs what the build needs (Debian 12), builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test, then fuzzes each fuzz target briefly in a
# clang build. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each stage's time, so the next slowdown is seen where it happens.
stage_start=$SECONDS
stage() { echo "== $1 done in $(( SECONDS - stage_start )) s (total $SECONDS s)"; stage_start=$SECONDS; }
source tools/packages.sh
zefo_install_packages
stage "packages"

build=${ZEFO_TEST_BUILD_DIR:-build-test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEFO_SANITIZE=ON -DZEFO_BENCHMARKS=ON
cmake --build "$build"
stage "sanitizer build"

fuzz_build=${ZEFO_FUZZ_BUILD_DIR:-build-fuzz}
# Fuzzing time in seconds, shared out equally among the fuzz targets (0: no fuzz build).
fuzz_budget=${ZEFO_FUZZ_SECONDS:-240}
if [ "$fuzz_budget" -gt 0 ]; then
  CC=clang CXX=clang++ cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DZEFO_SANITIZE=ON -DZEFO_FUZZ=ON
  cmake --build "$fuzz_build" --target fuzzers
  # Every library the fuzzers call is instrumented, or they would fuzz blind.
  stage "fuzz build"
  ctest --test-dir "$fuzz_build" -R '^fuzz_instrumentation$' --output-on-failure
  export QT_QPA_PLATFORM=offscreen
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  fuzzers=()
  for fuzzer in "$fuzz_build"/fuzz/*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] && fuzzers+=("$fuzzer")
  done
  seconds=$(( fuzz_budget / ${#fuzzers[@]} ))
  [ "$seconds" -ge 5 ] || seconds=5
  for fuzzer in "${fuzzers[@]}"; do
    name=$(basename "$fuzzer")
    corpus=$(mktemp -d)
    echo "fuzzing $name for ${seconds}s"
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=0 -timeout=30 "$corpus" \
      $(cat "$fuzz_build/fuzz/$name.corpus" 2>/dev/null) \
      > "$fuzz_build/$name.log" 2>&1 || { tail -50 "$fuzz_build/$name.log"; echo "fuzzer $name failed"; exit 1; }
    # New inputs land in the first corpus folder: none means the fuzzer found nothing
    # beyond its seeds. Worth a look, but a small reader can run out of new paths, and
    # the instrumentation check above already guards against fuzzing blind.
    grown=$(find "$corpus" -type f | wc -l)
    echo "  $(grep -m1 'INITED' "$fuzz_build/$name.log" | grep -o 'cov: [0-9]*') at start," \
      "$(grep -E '^#[0-9]+' "$fuzz_build/$name.log" | tail -1 | grep -o 'cov: [0-9]*') at the end, $grown new inputs"
    rm -rf "$corpus"
    [ "$grown" -gt 0 ] || echo "  warning: $name found nothing beyond its seeds"
  done
  stage "fuzzing"
fi

ctest --test-dir "$build" --output-on-failure -j2
stage "tests"
# The build installed into a temporary prefix and started from there, and its Debian package.
bash tools/check-install.sh "$build"
stage "install check"
