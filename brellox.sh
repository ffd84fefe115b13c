#!/usr/bin/env bash
# Set up a fresh Debian 12 machine, build the game and its data, then play or test.
#   ./brellox.sh play   build everything and start the windowed game
#   ./brellox.sh test   build everything and run every test; then the unit tests and one
#                       end-to-end path again, program and tests built with clang, AddressSanitizer
#                       and UBSan (build-checked/), and beside them each fuzzer of that build for
#                       FUZZ_SECONDS (default 30) from its seed corpus
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD="$ROOT/build"
CHECKED_BUILD="$ROOT/build-checked"
FUZZ_SECONDS=${FUZZ_SECONDS:-30}

PACKAGES=(build-essential cmake pkg-config python3 liballegro4-dev libtinyxml2-dev libzip-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth xdotool x11-utils openbox imagemagick freepats alsa-utils procps sox
          desktop-file-utils appstream man-db
          clang libclang-rt-14-dev)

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

# Tests at once: the end-to-end tests spend their time waiting on the programs they drive, so
# several run per core.
TEST_JOBS=$(( $(nproc) * 4 ))

# The unit tests once more with the game, its library and every test built with clang under ASan
# and UBSan and instrumented for libFuzzer, and the end-to-end smoke path against that program;
# the same build holds the fuzzers. The whole end-to-end suite would almost double the run's time,
# so it runs in the ordinary build only. No benchmarks are built here.
build_checked() {
    cmake -S "$ROOT" -B "$CHECKED_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
          -DBRELLOX_SANITIZE=ON -DBRELLOX_FUZZ=ON -DBRELLOX_FUZZ_SECONDS="$FUZZ_SECONDS" \
          -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON &&
    cmake --build "$CHECKED_BUILD" -j"$(nproc)"
}

sanitized_tests() {
    (cd "$CHECKED_BUILD" && ctest --output-on-failure -j"$(nproc)" -L unit && ctest --output-on-failure -L smoke)
}

# The fuzzers at once, each for FUZZ_SECONDS; what they find stays in build-checked/.
fuzz_tests() {
    (cd "$CHECKED_BUILD" && ctest --output-on-failure -j"$(nproc)" -L fuzz)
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
        extra_log="$BUILD/sanitize-and-fuzz.log"
        # The checked build uses the processor time the ordinary tests leave idle, at the lowest
        # priority, so that the programs under test come first.
        (renice -n 19 -p "$BASHPID" >/dev/null && build_checked) >"$extra_log" 2>&1 &
        checked_build=$!
        status=0
        (cd "$BUILD" && ctest --output-on-failure -j"$TEST_JOBS") | tee "$BUILD/ctest.log" || status=$?
        extra_status=0
        wait "$checked_build" || extra_status=$?
        if [ "$extra_status" -eq 0 ]; then
            # The fuzzers run on a clock of their own, so they go beside the sanitized tests.
            fuzz_tests >"$extra_log.fuzz" 2>&1 &
            fuzzers=$!
            sanitized_tests >>"$extra_log" 2>&1 || extra_status=$?
            wait "$fuzzers" || extra_status=$?
            cat "$extra_log.fuzz" >>"$extra_log"
        fi
        cat "$extra_log"
        # The whole suite's count, and the names and output of any test that failed, close the
        # run: a log read from its end shows them first.
        grep -E "tests passed, [0-9]+ tests failed" "$BUILD/ctest.log" | tail -n 1
        grep -E -A 20 '\*\*\*(Failed|Timeout|Exception)' "$BUILD/ctest.log" | tail -n 80 || true
        sed -n '/^The following tests FAILED:/,$p' "$BUILD/ctest.log"
        grep -h -A 40 "^The following tests FAILED:" "$extra_log" || true
        [ "$status" -eq 0 ] && [ "$extra_status" -eq 0 ]
        ;;
    *)
        echo "usage: $0 play|test" >&2
        exit 2
        ;;
esac
