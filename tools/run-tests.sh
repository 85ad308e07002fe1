#!/usr/bin/env bash
# Installs what the build needs (Debian 12), builds everything with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer, fuzzes each fuzz target briefly, then runs every test.
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each stage's time, so the next slowdown is seen where it happens: wall time, and the CPU
# time its processes took (steadier than wall time on a machine shared with other work).
stage_start=$SECONDS
cpu_start=0
cpu_file=$(mktemp)
trap 'rm -f "$cpu_file"' EXIT
stage() {
  # "times" reports this shell's finished children; run in a subshell it would see none.
  times > "$cpu_file"
  local cpu
  cpu=$(awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] } printf "%d", s }' "$cpu_file")
  echo "== $1 done in $(( SECONDS - stage_start )) s, $(( cpu - cpu_start )) s CPU (total $SECONDS s)"
  stage_start=$SECONDS
  cpu_start=$cpu
}
source tools/packages.sh
zefo_install_packages
stage "packages"

# One clang build serves the tests and the fuzzers: everything carries AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer's coverage instrumentation; only the fuzz
# targets link libFuzzer. The benchmarks are built too, so they keep compiling.
build=${ZEFO_TEST_BUILD_DIR:-build-test}
# A folder configured before with another compiler (gcc, as this build once was) starts afresh.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DZEFO_SANITIZE=ON -DZEFO_FUZZ=ON -DZEFO_BENCHMARKS=ON
cmake --build "$build"
stage "build"

# Fuzzing time in seconds, shared out equally among the fuzz targets (0: no fuzzing).
fuzz_budget=${ZEFO_FUZZ_SECONDS:-240}
if [ "$fuzz_budget" -gt 0 ]; then
  # Every library the fuzzers call is instrumented, or they would fuzz blind.
  ctest --test-dir "$build" -R '^fuzz_instrumentation$' --output-on-failure
  export QT_QPA_PLATFORM=offscreen
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  fuzzers=()
  for fuzzer in "$build"/fuzz/*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] && fuzzers+=("$fuzzer")
  done
  seconds=$(( fuzz_budget / ${#fuzzers[@]} ))
  [ "$seconds" -ge 5 ] || seconds=5
  for fuzzer in "${fuzzers[@]}"; do
    name=$(basename "$fuzzer")
    corpus=$(mktemp -d)
    echo "fuzzing $name for ${seconds}s"
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=0 -timeout=30 "$corpus" \
      $(cat "$build/fuzz/$name.corpus" 2>/dev/null) \
      > "$build/$name.log" 2>&1 || { tail -50 "$build/$name.log"; echo "fuzzer $name failed"; exit 1; }
    # New inputs land in the first corpus folder: none means the fuzzer found nothing
    # beyond its seeds. Worth a look, but a small reader can run out of new paths, and
    # the instrumentation check above already guards against fuzzing blind.
    grown=$(find "$corpus" -type f | wc -l)
    echo "  $(grep -m1 'INITED' "$build/$name.log" | grep -o 'cov: [0-9]*') at start," \
      "$(grep -E '^#[0-9]+' "$build/$name.log" | tail -1 | grep -o 'cov: [0-9]*') at the end, $grown new inputs"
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
