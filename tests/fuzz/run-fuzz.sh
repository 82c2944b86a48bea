#!/usr/bin/env bash
# Runs one fuzz target for a bounded time from its seed corpus, the real
# content of its kind:
#     tests/fuzz/run-fuzz.sh NAME BINARY SECONDS RUNS_DIR [libFuzzer options...]
# The corpus grows in RUNS_DIR/NAME/corpus (started again from the seeds, and
# the findings cleared, on each run unless FUZZ_KEEP_CORPUS=1). An input that
# crashes, trips a sanitizer, leaks or takes over 10 s is kept in
# RUNS_DIR/NAME/findings and the exit is not 0. Replay one with: BINARY FILE
set -euo pipefail
name=$1 binary=$(realpath "$2") seconds=$3 runs=$(realpath -m "$4")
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
corpus=$runs/$name/corpus findings=$runs/$name/findings
[ "${FUZZ_KEEP_CORPUS:-0}" = 1 ] || rm -rf "$corpus" "$findings"
mkdir -p "$corpus" "$findings"
i=0
for seed in "${seeds[@]}"; do cp "$seed" "$corpus/seed-$((i++))-$(basename "$seed")"; done
# Logs of parallel jobs (-jobs=N) go beside the corpus.
cd "$runs/$name"
status=0
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$findings"/ "$@" "$corpus" || status=$?
if [ "$status" -ne 0 ]; then
  for f in "$findings"/*; do [ -e "$f" ] && echo "finding: $f (replay: $binary $f)"; done
fi
exit "$status"
