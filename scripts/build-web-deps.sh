#!/usr/bin/env bash
# Builds the C libraries the browser build links (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, FreeType with
# libpng and zlib for the colour emoji, SQLite) from Debian's own source packages with emcmake, into
# build/web-deps/prefix. Emscripten's ports download from the internet; these come from the Debian mirror.
# Each library is built once: a stamp in the prefix says it is done, so a second run only checks.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
deps="${WEB_DEPS_DIR:-$root/build/web-deps}"
src="$deps/src"
prefix="$deps/prefix"
jobs="${JOBS:-4}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$src" "$prefix"

# apt-get source needs a deb-src line for the mirror apt already uses.
ensure_deb_src() {
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1 && [ -n "$(apt-get source --print-uris -qq zlib 2>/dev/null)" ]; then
    return
  fi
  local file=/etc/apt/sources.list.d/munchlane-deb-src.sources
  local uris suites
  uris="$(grep -h '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | cut -d' ' -f2-)"
  suites="$(grep -h '^Suites:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | cut -d' ' -f2-)"
  uris="${uris:-http://deb.debian.org/debian}"
  suites="${suites:-bookworm bookworm-updates}"
  echo "build-web-deps: adding deb-src for $uris ($suites) in $file"
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uris" "$suites" | "${sudo_cmd[@]}" tee "$file" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
}

# Unpacks a Debian source package's upstream tarball into $src/<name> (once).
fetch() {
  local pkg="$1" dir="$src/$1"
  [ -d "$dir" ] && return
  ensure_deb_src
  mkdir -p "$src/dl-$pkg"
  (cd "$src/dl-$pkg" && apt-get source --download-only -qq "$pkg" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
  local orig
  orig="$(ls "$src/dl-$pkg"/*.orig.tar.* | grep -v -E 'orig-|\.asc$' | head -1)"
  mkdir -p "$dir.tmp"
  tar xf "$orig" -C "$dir.tmp" --strip-components=1
  mv "$dir.tmp" "$dir"
}

cmake_lib() {
  local name="$1"; shift
  local stamp="$prefix/.built-$name"
  [ -f "$stamp" ] && return
  echo "build-web-deps: building $name"
  emcmake cmake -S "$src/$name" -B "$deps/obj/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.log" 2>&1 \
    || { tail -30 "$deps/$name.log"; exit 1; }
  cmake --build "$deps/obj/$name" -j "$jobs" >>"$deps/$name.log" 2>&1 || { tail -30 "$deps/$name.log"; exit 1; }
  cmake --install "$deps/obj/$name" >>"$deps/$name.log" 2>&1 || { tail -30 "$deps/$name.log"; exit 1; }
  touch "$stamp"
}

# zlib: a handful of C files (its CMake list names a Windows resource the Debian source leaves out).
if [ ! -f "$prefix/.built-zlib" ]; then
  fetch zlib
  echo "build-web-deps: building zlib"
  mkdir -p "$deps/obj/zlib" "$prefix/lib" "$prefix/include"
  [ -f "$src/zlib/zconf.h" ] || cp "$src/zlib/zconf.h.included" "$src/zlib/zconf.h" 2>/dev/null || true
  objs=()
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -c "$src/zlib/$c.c" -o "$deps/obj/zlib/$c.o" -DHAVE_UNISTD_H
    objs+=("$deps/obj/zlib/$c.o")
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "${objs[@]}"
  cp "$src/zlib/zlib.h" "$src/zlib/zconf.h" "$prefix/include/"
  touch "$prefix/.built-zlib"
fi

fetch libpng1.6
cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DM_LIBRARY=

fetch freetype
cmake_lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"

fetch libsdl2
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

fetch libsdl2-ttf
cmake_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

fetch libsdl2-image
cmake_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

fetch libsdl2-mixer
cmake_lib libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF

# SQLite: the amalgamation is made from the Debian source with the host's tools, then compiled with emcc.
# The page's files live in memory and are copied to IndexedDB whole, so the store keeps a rollback
# journal there (a write-ahead log needs shared memory the browser does not have).
if [ ! -f "$prefix/.built-sqlite3" ]; then
  fetch sqlite3
  echo "build-web-deps: building sqlite3"
  mkdir -p "$deps/obj/sqlite3"
  if [ ! -f "$deps/obj/sqlite3/sqlite3.c" ]; then
    (cd "$deps/obj/sqlite3" && "$src/sqlite3/configure" --disable-tcl >"$deps/sqlite3.log" 2>&1 \
      && make sqlite3.c >>"$deps/sqlite3.log" 2>&1) || { tail -30 "$deps/sqlite3.log"; exit 1; }
  fi
  emcc -O2 -c "$deps/obj/sqlite3/sqlite3.c" -o "$deps/obj/sqlite3/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_WAL >>"$deps/sqlite3.log" 2>&1
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$deps/obj/sqlite3/sqlite3.o"
  cp "$deps/obj/sqlite3/sqlite3.h" "$prefix/include/"
  touch "$prefix/.built-sqlite3"
fi
echo "build-web-deps: libraries ready in $prefix"
