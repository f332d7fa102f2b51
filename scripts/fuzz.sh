#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a
# given time: scripts/fuzz.sh [TARGET|all] [SECONDS]. TARGET is soundingfile,
# settings or cellnumber; several run side by side. A crash, hang, leak or
# sanitizer report fails the run; its input is kept in build-fuzz/findings
# (VELLORA_FUZZ_BUILD names another build folder).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:-all}"
seconds="${2:-60}"
all=(soundingfile settings cellnumber)
if [ "$target" = all ]; then targets=("${all[@]}"); else targets=("$target"); fi
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "unknown fuzz target: $t (one of: ${all[*]}, all)" >&2; exit 2; }
done

"$root/scripts/deps.sh" tests # clang and its fuzzer runtime are on its list
build="${VELLORA_FUZZ_BUILD:-$root/build-fuzz}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVELLORA_FUZZ=ON \
  -DVELLORA_BUILD_WINDOW=OFF -DVELLORA_BUILD_TESTS=OFF -DVELLORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for t in "${targets[@]}"; do
  work="$build/corpus/$t"            # what the run learns; the seeds stay as they are
  findings="$build/findings/$t"
  mkdir -p "$work" "$findings"
  log="$build/fuzz_$t.log"
  (
    cd "$findings"
    "$build/fuzz/fuzz_$t" "$work" "$root/fuzz/corpus/$t" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -max_len=65536 -jobs=1 -workers=1 -print_final_stats=1 \
      -artifact_prefix="$findings/" >"$log" 2>&1
  ) &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  log="$build/fuzz_$t.log"
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  # -jobs writes the run's output to fuzz-0.log in the working folder.
  [ -f "$build/findings/$t/fuzz-0.log" ] && cat "$build/findings/$t/fuzz-0.log" >>"$log" && rm "$build/findings/$t/fuzz-0.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  secs=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -1 | grep -o 'in [0-9]*' | grep -o '[0-9]*' || true)
  crashes=$(find "$build/findings/$t" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  echo "fuzz_$t: $result, ${runs:-?} executions in ${secs:-?} s, $crashes crashes/leaks/timeouts (log: $log)"
  if [ "$result" != ok ]; then grep -E 'ERROR|SUMMARY|runtime error|deadly signal|Test unit written' "$log" | head -20 || true; fi
done
exit $status
