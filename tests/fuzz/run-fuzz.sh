#!/usr/bin/env bash
# Runs one fuzz target from its seed corpus, the real content of its kind:
#     tests/fuzz/run-fuzz.sh NAME BINARY LIMIT RUNS_DIR [libFuzzer options...]
# LIMIT is a count of inputs (5000: the same inputs on every run with the same
# -seed, as the test command runs it) or a time in seconds (3600s: an
# open-ended search). A counted run leaves out what makes runs differ: the
# corpus is not read again while running (-reload=0), mutations are not
# guided by the values the code compared (-use_cmp=0: pointers among them),
# and addresses are not randomised (setarch -R, where the system allows it),
# since hash tables keyed by address change the coverage an input reaches. First the target replays every past finding kept in
# tests/fuzz/findings/NAME, each once; they also join the seeds. The corpus
# grows in RUNS_DIR/NAME/corpus (started again from the seeds, and the findings
# cleared, on each run unless FUZZ_KEEP_CORPUS=1). An input that crashes, trips
# a sanitizer, leaks or takes over 10 s is kept in RUNS_DIR/NAME/findings and
# the exit is not 0. Replay one with: BINARY FILE
set -euo pipefail
name=$1 binary=$(realpath "$2") limit=$3 runs=$(realpath -m "$4")
shift 4
here=$(cd "$(dirname "$0")/../.." && pwd)
case "$name" in
  scene_file)    seeds=("$here"/content/scenes/*.json "$here"/tests/app/fixtures/content/scenes/*.json) ;;
  content_lists) seeds=("$here"/content/scenes/scenes.json "$here"/content/build-settings.json
                        "$here"/tests/app/fixtures/content/scenes/scenes.json) ;;
  play_script)   seeds=("$here"/tests/play/*.play) ;;
  picture)       seeds=("$here"/content/sprites/*.svg) ;;
  *) echo "run-fuzz.sh: no fuzz target \"$name\"" >&2; exit 2 ;;
esac
case "$limit" in
  *[!0-9]*s|s) echo "run-fuzz.sh: \"$limit\" is no limit (a count, or seconds as 600s)" >&2; exit 2 ;;
  *s)          budget=(-max_total_time="${limit%s}") same=() ;;
  ''|*[!0-9]*) echo "run-fuzz.sh: \"$limit\" is no limit (a count, or seconds as 600s)" >&2; exit 2 ;;
  *)           budget=(-runs="$limit" -reload=0 -use_cmp=0) same=()
               setarch "$(uname -m)" -R true 2>/dev/null && same=(setarch "$(uname -m)" -R) ;;
esac
# Leaks are findings, at the end of each input and at exit, whatever the
# environment's defaults.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
kept=()
[ -d "$here/tests/fuzz/findings/$name" ] && mapfile -t kept < <(find "$here/tests/fuzz/findings/$name" -type f | sort)
corpus=$runs/$name/corpus findings=$runs/$name/findings
[ "${FUZZ_KEEP_CORPUS:-0}" = 1 ] || rm -rf "$corpus" "$findings"
mkdir -p "$corpus" "$findings"
i=0
for seed in "${seeds[@]}" "${kept[@]}"; do cp "$seed" "$corpus/seed-$((i++))-$(basename "$seed")"; done
# Logs of parallel jobs (-jobs=N) go beside the corpus.
cd "$runs/$name"
options=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings"/)
status=0
if [ "${#kept[@]}" -gt 0 ]; then
  echo "run-fuzz.sh: replaying ${#kept[@]} past finding(s) of $name"
  "$binary" "${options[@]}" "$@" "${kept[@]}" || status=$?
fi
if [ "$status" -eq 0 ]; then
  "${same[@]}" "$binary" "${budget[@]}" -print_final_stats=1 "${options[@]}" "$@" "$corpus" || status=$?
fi
if [ "$status" -ne 0 ]; then
  for f in "$findings"/*; do [ -e "$f" ] && echo "finding: $f (replay: $binary $f)"; done
fi
exit "$status"
