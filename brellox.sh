#!/usr/bin/env bash
# Set up a fresh Debian 12 machine, build the game and its data, then play or test.
#   ./brellox.sh play   build everything and start the windowed game
#   ./brellox.sh test   build everything and run every test
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD="$ROOT/build"

PACKAGES=(build-essential cmake pkg-config liballegro4-dev libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth xdotool x11-utils imagemagick freepats alsa-utils procps sox)

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$BUILD" -j"$(nproc)"
}

case "${1:-}" in
    play)
        install_packages
        build
        cd "$BUILD" && exec ./brellox-windowed
        ;;
    test)
        install_packages
        build
        cd "$BUILD" && ctest --output-on-failure -j"$(nproc)"
        ;;
    *)
        echo "usage: $0 play|test" >&2
        exit 2
        ;;
esac
