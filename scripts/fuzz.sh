#!/usr/bin/env bash
# Runs every fuzz target for MINUTES minutes each, one at a time and on one
# core (the machine is shared), from its seed corpus plus what earlier runs
# found (build/fuzz/fuzz/corpus/NAME). A failing input is written next to the
# targets as fuzz_NAME-crash-* (or -timeout-, -oom-): copy it into
# fuzz/corpus/NAME once the fault is fixed, so it stays a regression case.
#
#   scripts/fuzz.sh 10            every target, ten minutes each
#   scripts/fuzz.sh 1 scenario    one target
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:?usage: scripts/fuzz.sh MINUTES [TARGET...]}
shift
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j6
root=$PWD
out=$root/build/fuzz/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
failed=0
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="$root/fuzz/$t.dict")
  echo "== $t: $minutes min" >&2
  log="$out/fuzz_$t.log"
  # Each target in a folder of its own: with -jobs libFuzzer writes fuzz-N.log into the
  # working folder, and two runs of this script (two targets at once) must not share them.
  work="$out/work_$t"
  rm -rf "$work" && mkdir -p "$work"
  if ! (cd "$work" && "$root/build/fuzz/fuzz_$t" -max_total_time=$((minutes * 60)) -timeout=10 -rss_limit_mb=2048 \
      -jobs=1 -print_final_stats=1 -artifact_prefix="$out/fuzz_$t-" "${dict[@]}" "$out/corpus/$t" \
      "$root/fuzz/corpus/$t" >"$log" 2>&1); then
    failed=1
    echo "== $t: FAILED (see $log and $work)" >&2
  fi
  # The worker's log has the figures; the main log repeats them.
  logs=("$work"/fuzz-*.log)
  [ -e "${logs[0]}" ] || logs=("$log")
  grep -h -E "stat::number_of_executed_units|stat::new_units_added|==ERROR|SUMMARY" "${logs[@]}" 2>/dev/null |
    sed "s/^/   $t: /" >&2 || true
done
exit $failed
