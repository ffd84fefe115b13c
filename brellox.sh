#!/usr/bin/env bash
# Set up a fresh Debian 12 machine, build the game and its data, then play or test.
#   ./brellox.sh play   build everything and start the windowed game
#   ./brellox.sh test   build everything and run every test; then the unit tests again built with
#                       AddressSanitizer and UBSan (build-sanitize/), and each fuzzer for
#                       FUZZ_SECONDS (default 60) from its seed corpus (build-fuzz/, clang)
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD="$ROOT/build"
SANITIZE_BUILD="$ROOT/build-sanitize"
FUZZ_BUILD="$ROOT/build-fuzz"
FUZZ_SECONDS=${FUZZ_SECONDS:-60}

PACKAGES=(build-essential cmake pkg-config python3 liballegro4-dev libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth xdotool x11-utils imagemagick freepats alsa-utils procps sox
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

# The unit tests once more with every library and test built under ASan and UBSan; the
# end-to-end tests would almost double the run's time, so they run in the ordinary build only.
sanitized_tests() {
    cmake -S "$ROOT" -B "$SANITIZE_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRELLOX_SANITIZE=ON
    cmake --build "$SANITIZE_BUILD" -j"$(nproc)"
    (cd "$SANITIZE_BUILD" && ctest --output-on-failure -j"$(nproc)" -L unit)
}

# Each fuzzer for a bounded time, both at once; what they find stays in build-fuzz/.
fuzz_tests() {
    cmake -S "$ROOT" -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
          -DBRELLOX_FUZZ=ON -DBRELLOX_FUZZ_SECONDS="$FUZZ_SECONDS"
    cmake --build "$FUZZ_BUILD" -j"$(nproc)" --target level_file_fuzzer high_score_fuzzer
    (cd "$FUZZ_BUILD" && ctest --output-on-failure -j"$(nproc)" -L fuzz)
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
        # The sanitizer and fuzz passes run at the lowest priority beside the ordinary tests, whose
        # end-to-end part mostly waits on the game; their output follows at the end.
        extra_log="$BUILD/sanitize-and-fuzz.log"
        (renice -n 19 -p "$BASHPID" >/dev/null; sanitized_tests; fuzz_tests) >"$extra_log" 2>&1 &
        extra_pid=$!
        status=0
        (cd "$BUILD" && ctest --output-on-failure -j"$(nproc)") | tee "$BUILD/ctest.log" || status=$?
        # An end-to-end test drives the real program through X with timed key presses, and a
        # machine busy elsewhere can make one miss; those that failed get one more run. Any other
        # failure, or a second one, fails the run.
        failed=$(sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \([^ ]*\) .*$/\1/p' "$BUILD/ctest.log")
        rerun=""
        if [ "$status" -ne 0 ] && [ -n "$failed" ] && ! grep -qv '^e2e_' <<<"$failed"; then
            rerun=$(paste -sd '|' <<<"$failed")
            status=0
            (cd "$BUILD" && ctest --output-on-failure -R "^($rerun)\$") | tee "$BUILD/ctest-rerun.log" || status=$?
        fi
        extra_status=0
        wait "$extra_pid" || extra_status=$?
        cat "$extra_log"
        # The whole suite's count, and the names and output of any test that failed, close the
        # run: a log read from its end shows them first.
        grep -E "tests passed, [0-9]+ tests failed" "$BUILD/ctest.log" | tail -n 1
        grep -E -A 20 '\*\*\*(Failed|Timeout|Exception)' "$BUILD/ctest.log" | tail -n 80 || true
        sed -n '/^The following tests FAILED:/,$p' "$BUILD/ctest.log"
        if [ -n "$rerun" ]; then
            echo "Run again: ${rerun//|/ }"
            grep -E "tests passed, [0-9]+ tests failed" "$BUILD/ctest-rerun.log" | tail -n 1
        fi
        grep -h -A 40 "^The following tests FAILED:" "$extra_log" || true
        [ "$status" -eq 0 ] && [ "$extra_status" -eq 0 ]
        ;;
    *)
        echo "usage: $0 play|test" >&2
        exit 2
        ;;
esac
