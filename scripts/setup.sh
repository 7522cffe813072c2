#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: install what is missing, then
# configure and build into build/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

PACKAGES=(cmake ninja-build g++ clang-format lld
          qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev libcurl4-openssl-dev
          libgl-dev xvfb xauth libx11-dev libxtst-dev)
# Only the tests need these: the FTP tests run a real FTP server on Debian's
# own Python.
TEST_PACKAGES=(python3-pyftpdlib)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

configure() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
}

# Everything, tests included.
build_all() {
  configure
  cmake --build "$BUILD" --parallel "$(nproc)"
}

# Only the two programs (and the files shipped beside them).
build_programs() {
  configure
  cmake --build "$BUILD" --parallel "$(nproc)" --target codvantor chatlet
}
