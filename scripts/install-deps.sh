#!/usr/bin/env bash
# Installs the Debian packages the build needs; only the missing ones, without questions.
# With --web: the packages of the browser build and its tests instead (make web, make test-web).
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  python3-numpy vorbis-tools librsvg2-bin desktop-file-utils appstream lintian debootstrap
  libglm-dev nlohmann-json3-dev libsqlite3-dev libcli11-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  libegl1 libgl1-mesa-dri xvfb xauth
  fonts-dejavu-core fonts-noto-cjk fonts-tlwg-loma-ttf
  python3-matplotlib
  jq
)

if [ "${1:-}" = "--web" ]; then
  # emscripten, the fonts the page ships and fontTools to cut them, rsvg-convert for the art page,
  # Debian's chromium for the tests;
  # node and npm from Debian unless the machine has them already.
  packages=(emscripten libstb-dev python3-fonttools librsvg2-bin fonts-dejavu-core fonts-noto-cjk fonts-tlwg-loma-ttf chromium
            libglm-dev nlohmann-json3-dev libcli11-dev tcl xz-utils)
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    packages+=(nodejs npm)
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
