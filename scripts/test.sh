#!/usr/bin/env bash
# Builds everything and runs every test: once as released, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the core tests under
# Valgrind's memcheck and a short run of each fuzz target.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh" tests
jobs="$(nproc)"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

echo "== build and test"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" | tee -a "$log"

echo "== build and test under ASan+UBSan"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLORA_SANITIZE=ON \
  -DVELLORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" | tee -a "$log"

echo "== core tests under Valgrind memcheck"
# Fair scheduling lets the test that stops a fit from another thread run its two threads side by side.
valgrind --fair-sched=yes --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite --quiet \
  "$root/build/tests/sounding/test_sounding" --gtest_brief=1

echo "== fuzz targets, 30 s each"
"$root/scripts/fuzz.sh" all 30

# One closing line over both ctest runs (set -o pipefail has already stopped on a failure).
passed=$(grep -Eo 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | awk '{s += $8 - $3} END {print s}')
echo "test.sh: ${passed} passed, 0 failed"
