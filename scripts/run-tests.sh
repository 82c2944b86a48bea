#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the layer and format checks,
# then the normal build, then the address and undefined-behaviour sanitizer
# build (with the monkey), then the fuzz targets on a fixed count of inputs each
# (docs/reliability.md), then the browser build, whose play scripts, touch,
# storage and screenshots are tested in headless Chromium (docs/web.md). Needs no display and no audio. JOBS sets the parallel
# jobs (default: every core). The last line says whether every build passed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
scripts/install-deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs=${JOBS:-$(nproc)}
stage="layers and format"
trap 'echo "run-tests: FAILED in $stage"' ERR
echo "== $stage =="
python3 -m unittest discover -s tests/tools -p '*_test.py' -q
python3 tools/check-layers.py
git ls-files -co --exclude-standard -- '*.cpp' '*.hpp' | xargs clang-format-14 --dry-run -Werror
for preset in release asan fuzz; do
  stage="the $preset build"
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  # The build prints only warnings and errors; the tests print their summary
  # and the output of any that fails.
  cmake --build --preset "$preset" -j"$jobs" -- --no-print-directory -s
  ctest --preset "$preset" -j"$jobs" --progress
done
stage="the web build"
echo "== web =="
scripts/run-web.sh --build-only
# A page for about three cores: the game's page and Chromium's processes beside it.
pages=$(( jobs / 3 > 6 ? 6 : (jobs / 3 < 1 ? 1 : jobs / 3) ))
/usr/bin/python3 tests/web/web_tests.py build-web/site --native-shots build/screenshots --jobs "$pages"
echo "run-tests: every build passed (release, asan, fuzz, web)"
