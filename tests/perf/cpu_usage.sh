#!/usr/bin/env bash
# Measures the windowed program's CPU use under Xvfb: SECONDS in the main menu, then in play.
# Usage: tests/perf/cpu_usage.sh BUILD_DIR [SECONDS]
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SECONDS_EACH=${2:-20}
export BRELLOX_BIN="$BUILD/brellox-windowed" BRELLOX_BUILD_DIR="$BUILD"
source "$(dirname "$0")/../e2e/lib.sh"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
game_pid() { pgrep -f -n "$BRELLOX_BIN"; }

measure() {
    local pid=$1 t0 t1 hz
    hz=$(getconf CLK_TCK)
    t0=$(cpu_ticks "$pid")
    sleep "$SECONDS_EACH"
    t1=$(cpu_ticks "$pid")
    awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$SECONDS_EACH" 'BEGIN { printf "%.1f%%", 100 * (b - a) / hz / s }'
}

start_game
wait_for_menu
pid=$(game_pid)
echo "main menu: $(measure "$pid") of one core over ${SECONDS_EACH}s"
press Return
sleep 2
echo "level play: $(measure "$pid") of one core over ${SECONDS_EACH}s"
