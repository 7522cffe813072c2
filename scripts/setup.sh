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

# The folder a path names, symbolic links resolved; empty when it is gone.
real_dir() {
  [ -n "$1" ] || return 0
  (cd "$1" 2>/dev/null && pwd -P) || true
}

# The generator build/ is made with.
GENERATOR=Ninja

# A build/ that came with a copy or a move of the checkout was made for the
# other place, and one made by hand with another generator cannot be
# configured with this one: CMake refuses both. It goes aside to
# build-stale/ (replacing an older one there) and a fresh one is configured
# here.
set_aside_foreign_build() {
  local cache="$BUILD/CMakeCache.txt"
  [ -f "$cache" ] || return 0
  local source cachedir generator
  source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
  cachedir=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$cache")
  generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
  local made_for=""
  if [ "$(real_dir "$source")" != "$(real_dir "$ROOT")" ] || [ "$(real_dir "$cachedir")" != "$(real_dir "$BUILD")" ]; then
    made_for="for ${source:-another checkout}"
  elif [ "$generator" != "$GENERATOR" ]; then
    made_for="with the ${generator:-unknown} generator"
  else
    return 0
  fi
  rm -rf "$ROOT/build-stale"
  mv "$BUILD" "$ROOT/build-stale"
  echo "build/ was made $made_for: moved it to build-stale/ and configuring a fresh build/ here."
}

configure() {
  set_aside_foreign_build
  cmake -S "$ROOT" -B "$BUILD" -G "$GENERATOR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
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
