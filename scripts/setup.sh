#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with. Quick when all
# are present: apt-get update runs only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libopenal-dev libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  libswscale-dev
  libcurl4-openssl-dev zlib1g-dev libminizip-dev rapidjson-dev
  libpng-dev libjpeg-dev libtiff-dev libwebp-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-ipafont-gothic fonts-noto-cjk
  libchipmunk-dev libtinyxml2-dev libxxhash-dev libpolyclipping-dev nettle-dev
  libcairo2-dev sox espeak-ng ffmpeg
  libwebkit2gtk-4.1-dev
  mold
  python3 xvfb xdotool imagemagick
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
