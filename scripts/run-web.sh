#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine:
#   scripts/run-web.sh               # build, then serve on http://127.0.0.1:$PORT/ (PORT: 8000)
#   scripts/run-web.sh --build-only  # build only: the site is build-web/site/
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

libraries=$(web/build-libraries.sh "$cache" 1 "$jobs")
cmake --preset web -DCMAKE_PREFIX_PATH="$libraries" >/dev/null
cmake --build --preset web -j"$jobs" -- --no-print-directory -s
/usr/bin/python3 web/site_size.py build-web/site
[ $build_only = 1 ] && exit 0
echo "Little Mason: http://127.0.0.1:$port/"
exec /usr/bin/python3 web/serve.py build-web/site "$port" --quiet
