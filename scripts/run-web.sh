#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine:
#   scripts/run-web.sh               # build, then serve on http://127.0.0.1:$PORT/ (PORT: 8000)
#   scripts/run-web.sh --build-only  # build only: the site is build-web/site/
#   LM_WEB_THREADS=1 scripts/run-web.sh  # pictures made on worker threads instead
# Installs what is missing from Debian (emscripten, chromium, ...), fetches
# the libraries' Debian source packages through apt and builds them once into
# a cache outside the clone (LM_WEB_CACHE, default ~/.cache/little-mason-web),
# then builds the game with the CMake preset "web" (docs/web.md).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
build_only=0
case "${1:-}" in
  "") ;;
  --build-only) build_only=1 ;;
  *) echo "usage: scripts/run-web.sh [--build-only]" >&2; exit 2 ;;
esac
port=${PORT:-8000}
jobs=${JOBS:-$(nproc)}
cache=${LM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/little-mason-web}

scripts/install-deps.sh
scripts/install-deps.sh deps/web-packages.txt
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
# Source packages need a deb-src entry: the same archives and suites as the
# machine's own Debian entries.
if [ -z "$(apt-cache showsrc zlib 2>/dev/null)" ]; then
  echo "adding a deb-src entry beside the configured Debian sources"
  web/deb-src-entry.py | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/little-mason-deb-src.sources >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi

# Emscripten's tools run on node: it must fetch files by path, not through a
# global fetch, and find Debian's acorn whichever node runs them.
export NODE_OPTIONS="${NODE_OPTIONS:+$NODE_OPTIONS }--no-experimental-fetch"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Pictures are made in slices of the frames, with no threads, unless
# LM_WEB_THREADS=1 (the page must then be cross-origin isolated; docs/web.md).
threads=${LM_WEB_THREADS:-0}
case "$threads" in
  0) threads_option=OFF ;;
  1) threads_option=ON ;;
  *) echo "run-web: LM_WEB_THREADS is 0 or 1, not \"$threads\"" >&2; exit 2 ;;
esac
libraries=$(web/build-libraries.sh "$cache" "$threads" "$jobs")
# CMake keeps the folders it found the libraries in: libraries of another key
# (other flags, other versions) are found afresh, not the old ones linked.
if [ -f build-web/CMakeCache.txt ] &&
   ! grep -qxF "SDL2_DIR:PATH=$libraries/lib/cmake/SDL2" build-web/CMakeCache.txt; then
  rm build-web/CMakeCache.txt
fi
cmake --preset web -DCMAKE_PREFIX_PATH="$libraries" -DLM_WEB_THREADS=$threads_option >/dev/null
cmake --build --preset web -j"$jobs" -- --no-print-directory -s
/usr/bin/python3 web/site_size.py build-web/site
[ $build_only = 1 ] && exit 0
echo "Little Mason: http://127.0.0.1:$port/"
exec /usr/bin/python3 web/serve.py build-web/site "$port" --quiet
