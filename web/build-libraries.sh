#!/usr/bin/env bash
# Builds the game's C libraries for the browser from Debian's own source
# packages, with Debian's emscripten, into a cache folder outside the clone:
#   web/build-libraries.sh CACHE_ROOT THREADS(0|1) JOBS
# prints the folder the libraries are installed in (CACHE_ROOT/<key>). The key
# is a digest of the source packages' versions, the compiler's version, the
# flags and this script, so a changed one builds afresh and an unchanged one is
# reused. Emscripten's own ports would download and are not used.
set -euo pipefail
cache_root=$1 threads=$2 jobs=$3
here=$(cd "$(dirname "$0")" && pwd)
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz sqlite3 libpng1.6 zlib)

# Small rather than fast: the libraries are most of what a player downloads,
# and their hot paths (the SVG rasteriser, the glyph cache) barely slow down.
flags="-Os"
[ "$threads" = 1 ] && flags="$flags -pthread"
versions=$(for p in "${packages[@]}"; do
  apt-cache showsrc "$p" 2>/dev/null | awk -v p="$p" '$1=="Package:"{ok=($2==p)} ok&&$1=="Version:"{print p, $2; exit}'
done)
[ "$(echo "$versions" | wc -l)" -eq ${#packages[@]} ] || {
  echo "build-libraries: apt knows no source package of some of: ${packages[*]}" >&2
  exit 1
}
# glm and nlohmann-json are header-only: their Debian packages' headers and CMake files serve.
header_packages=(libglm-dev nlohmann-json3-dev)
versions="$versions
$(dpkg-query -W -f='${Package} ${Version}\n' "${header_packages[@]}")"
key=$( { echo "$versions"; emcc --version | head -1; echo "$flags"; cat "$0"; } | sha256sum | cut -c1-16)
prefix=$cache_root/$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache_root/$key.work
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
log=$work/build.log
echo "building the web libraries into $prefix (log: $log)" >&2
(cd "$work/src" && apt-get source -qq -o APT::Sandbox::User=root "${packages[@]}" >>"$log" 2>&1) || {
  echo "build-libraries: apt-get source failed; see $log" >&2
  exit 1
}
src() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

export CFLAGS="$flags" CXXFLAGS="$flags" LDFLAGS="$flags"
cmake_lib() {  # name source-dir cmake-options...
  local name=$1 dir=$2
  shift 2
  emcmake cmake -S "$dir" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >>"$log.$name" 2>&1
  cmake --build "$work/build-$name" -j"$jobs" >>"$log.$name" 2>&1
  cmake --install "$work/build-$name" >>"$log.$name" 2>&1
}

zlib() {
  # zlib's CMake wants a Windows resource file the +dfsg tarball lacks.
  (cd "$(src zlib)" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" install) \
    >>"$log.zlib" 2>&1
}
libpng() { cmake_lib libpng "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF; }
freetype() {
  cmake_lib freetype "$(src freetype)" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON
}
harfbuzz() { cmake_lib harfbuzz "$(src harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF; }
sdl2() {
  cmake_lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=$([ "$threads" = 1 ] && echo ON || echo OFF)
}
sdl2_image() {
  cmake_lib sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF
}
sdl2_ttf() {
  cmake_lib sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
}
sdl2_mixer() {
  # Ogg Vorbis through the built-in decoder; the game plays nothing else.
  cmake_lib sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
}
sqlite() {
  # The amalgamation is generated with the host's tools, then compiled for the browser.
  local dir
  dir=$(src sqlite3)
  (cd "$dir" && mkdir -p host && cd host && ../configure --disable-tcl >/dev/null && make sqlite3.c) >>"$log.sqlite" 2>&1
  mkdir -p "$prefix/include" "$prefix/lib"
  # No fsync: on the page's storage a sync would pause the game inside SQLite's
  # calls through pointers, which cannot resume (web/web.cmake, ASYNCIFY); the
  # page stores the settings folder after each commit itself.
  emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_NO_SYNC -DSQLITE_THREADSAFE=$threads -c "$dir/host/sqlite3.c" \
    -o "$work/sqlite3.o" >>"$log.sqlite" 2>&1
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$dir/host/sqlite3.h" "$dir/host/sqlite3ext.h" "$prefix/include/"
}

headers() {
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/glm /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/glm /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

run() {  # runs the steps in order, in the background; a failed one names its log
  ( for step in "$@"; do
      "$step" || { echo "build-libraries: $step failed; see $log.$step" >&2; exit 1; }
    done ) &
}
# Three independent chains at once; SDL2's configure checks take longest.
run sdl2
sdl2_pid=$!
run zlib libpng freetype harfbuzz
fonts_pid=$!
run sqlite headers
sqlite_pid=$!
failed=0
wait $sdl2_pid || failed=1
wait $fonts_pid || failed=1
[ $failed = 0 ] && { run sdl2_image; p1=$!; run sdl2_mixer; p2=$!; run sdl2_ttf; p3=$!; }
[ $failed = 0 ] && { wait $p1 || failed=1; wait $p2 || failed=1; wait $p3 || failed=1; }
wait $sqlite_pid || failed=1
[ $failed = 0 ] || exit 1
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
