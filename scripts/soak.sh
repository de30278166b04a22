#!/usr/bin/env bash
# Plays "GameScene" with the bot for HOURS game-hours (decimals allowed) under
# the address and undefined-behaviour sanitizers: deaths and restarts,
# pickups and refills, grenades, barrels and gas tanks going off. Samples live
# objects, components, timed sequences, delayed calls, heap and resident
# memory about 300 times, and fails when
#   - a sanitizer reports anything, or the run does not end cleanly;
#   - any sample grows without bound: for the counts, what the last third of
#     the run (after a warm-up) comes back down to (the level nine samples in
#     ten stand at or above) stands more than a quarter above the same of the
#     first third (a fight's burst of debris and blood, gone within seconds,
#     moves neither; nor do the hold sequences the experience bar starts every
#     frame for 5 s after each kill, up to 300 at once, which a busy late wave
#     keeps up most of the time); for memory, the peak of the last third
#     stands more than a tenth and a megabyte above the first's;
#   - the run never went through a death, a restart, a grenade, a refill or a prop.
#
#   scripts/soak.sh 10            ten game-hours (build/asan, built first)
#   scripts/soak.sh 0.5 7         half an hour with seed 7
#   HOLDOUT=build/release/holdout scripts/soak.sh 1    another build, not rebuilt
#   scripts/soak.sh --check build/soak/trace.csv       only the growth check, on a kept trace
#
# The samples go to SOAK_DIR (default build/soak): trace.csv, run.out, run.err.
set -euo pipefail
cd "$(dirname "$0")/.."
samples=(time objects components sequences invokes heap rss)
events=(clones.Grenade clones.DestroyedBarrel clones.DestroyedGasTank clones.AmmoBox)

# The table at the start, the middle and the end of a trace, then the growth check: the
# trace's columns are the samples, then the events. With SANITIZED=1 resident memory is shown
# but not judged: the sanitizers' quarantine and shadow memory fill up as the run goes (their
# own count of live heap bytes, `heap`, is judged instead).
check_trace() {
  awk -F, -v names="${samples[*]} ${events[*]}" -v nsamples="${#samples[@]}" -v sanitized="${SANITIZED:-0}" '
  BEGIN { n = split(names, name, " ") }
  function peak(from, count, col,    r, top) {
    top = 0
    for (r = from; r < from + count; ++r) if (v[r, col] + 0 > top) top = v[r, col] + 0
    return top
  }
  # The tenth of the samples that lie lowest ends here: what the count comes back down to.
  function low(from, count, col,    r, j, k, x, sorted) {
    for (k = 0; k < count; ++k) {
      x = v[from + k, col] + 0
      for (j = k; j > 0 && sorted[j - 1] > x; --j) sorted[j] = sorted[j - 1]
      sorted[j] = x
    }
    return sorted[int(count / 10)]
  }
  /^#/ { next }
  !header { header = 1; next }
  { ++rows; for (i = 1; i <= n; ++i) v[rows, i] = $i }
  END {
    if (rows < 10) { print "soak: only " rows " samples"; exit 1 }
    printf "%-26s %14s %14s %14s\n", "", "start", "middle", "end"
    for (i = 1; i <= n; ++i)
      printf "%-26s %14s %14s %14s\n", name[i], v[1, i], v[int((rows + 1) / 2), i], v[rows, i]
    # Warm-up: the first tenth of the run (the first wave, the first caches filled).
    from = int(rows / 10) + 1; span = int((rows - from + 1) / 3)
    bad = 0
    for (i = 2; i <= nsamples; ++i) {
      # Memory carries the whole scene from the start: a tenth over its early peak is growth.
      memory = name[i] == "heap" || name[i] == "rss"
      what = memory ? "peak" : "low"
      first = memory ? peak(from, span, i) : low(from, span, i)
      last = memory ? peak(rows - span + 1, span, i) : low(rows - span + 1, span, i)
      grows = last > (memory ? first * 1.1 + 1048576 : first * 1.25 + 16)
      if (name[i] == "rss" && sanitized) {
        printf "%-26s %s %.0f in the first third, %.0f in the last (not judged under the sanitizers)\n", name[i], what, first, last
        continue
      }
      printf "%-26s %s %.0f in the first third, %.0f in the last%s\n", name[i], what, first, last, grows ? "  <- GROWS" : ""
      bad += grows
    }
    # Either kind of prop going off will do: the gas tanks stand out of the way.
    for (i = nsamples + 1; i <= n; ++i) {
      if (name[i] ~ /Destroyed/) { props += v[rows, i]; propNames = propNames (propNames ? " and " : "") name[i]; continue }
      if (v[rows, i] + 0 == 0) { print name[i] " stayed 0: the run never went through it"; ++bad }
    }
    if (props == 0) { print propNames " stayed 0: no prop went off"; ++bad }
    exit bad > 0
  }' "$1" >&2
}

if [ "${1:-}" = "--check" ]; then
  check_trace "${2:?usage: scripts/soak.sh --check TRACE.csv}" && echo "soak: the trace stays bounded" >&2 && exit 0
  echo "soak: FAILED, see above ($2)" >&2
  exit 1
fi
hours=${1:?usage: scripts/soak.sh HOURS [SEED]}
seed=${2:-1}
seconds=$(awk -v h="$hours" 'BEGIN { s = h * 3600; if (s < 60) exit 1; printf "%.0f", s }') ||
  { echo "soak: HOURS must be a number of game-hours, at least a minute's worth (got \"$hours\")" >&2; exit 2; }
if [ -z "${HOLDOUT:-}" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j6 --target holdout
  HOLDOUT=build/asan/holdout
fi
# A sanitizer build calls into its runtime from the start.
SANITIZED=0
grep -q "__asan_init" "$HOLDOUT" && SANITIZED=1
dir=${SOAK_DIR:-build/soak}
mkdir -p "$dir"
every=$(awk -v s="$seconds" 'BEGIN { e = s / 300; printf "%.3f", e < 1 ? 1 : e }')
watches=()
for w in "${samples[@]}" "${events[@]}"; do watches+=(--watch "$w"); done

echo "soak: $seconds s of GameScene, seed $seed, $HOLDOUT, a sample every $every s" >&2
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
rc=0
"$HOLDOUT" --scene GameScene --seed "$seed" --seconds "$seconds" --status-every "$seconds" --log-level warn \
  "${watches[@]}" --trace "$dir/trace.csv" --trace-every "$every" >"$dir/run.out" 2>"$dir/run.err" || rc=$?
grep -E '^(bot|summary|perf):' "$dir/run.out" >&2 || true

failed=0
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Undefined)' "$dir/run.err"; then
  echo "soak: FAILED, a sanitizer spoke:" >&2
  grep -m 20 -E 'ERROR:|runtime error:|SUMMARY:|^    #[0-9]' "$dir/run.err" >&2
  failed=1
fi
if [ "$rc" -ne 0 ]; then
  echo "soak: FAILED, the run exited with status $rc (see $dir/run.out, $dir/run.err)" >&2
  failed=1
fi

check_trace "$dir/trace.csv" || { echo "soak: FAILED, see above ($dir/trace.csv)" >&2; failed=1; }

summary=$(grep '^summary:' "$dir/run.out" || true)
case "$summary" in
  *"player never died"*|*" 0 restart(s)"*|"") echo "soak: FAILED, the run had no death and restart: $summary" >&2; failed=1 ;;
esac
bot=$(grep '^bot:' "$dir/run.out" || true)
case "$bot" in
  "bot: 0 grenade"*|*" 0 refill"*|"") echo "soak: FAILED, the bot threw no grenade or refilled nothing: $bot" >&2; failed=1 ;;
esac
[ "$failed" -eq 0 ] && echo "soak: passed" >&2
exit $failed
