#!/usr/bin/env bash
# Damaged level files: a first level that is truncated, empty or has a header promising a huge
# grid is refused and play goes on in the empty map without a crash or a huge allocation; a
# damaged next level, reached through the exit, ends the run with its error line and status 1.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

# The program's resident memory must stay far below what the huge header promises (gigabytes).
MAX_RSS_KB=400000

start_xvfb
levels="$E2E_WORK/data/levels"
good="$E2E_WORK/good.map"
write_level "$good" 1 coin

huge_header() {
    # 100000 by 100000 cells of 1000 layers, then nothing.
    perl -e 'print pack("l<5 f<4", 100000, 100000, 1000, 32, 32, 64, 384, 576, 64)' >"$1"
}

first_level_cases=(truncated empty huge)
for name in "${first_level_cases[@]}"; do
    rm -f "$E2E_WORK/data/log.txt"
    case $name in
        truncated) head -c 3000 "$good" >"$levels/level001.map" ;;
        empty) : >"$levels/level001.map" ;;
        huge) huge_header "$levels/level001.map" ;;
    esac
    start_game
    [ -n "$WID" ] || fail "$name first level: no window"
    wait_for_menu
    press Return
    sleep 3
    shot "first-level-$name"
    alive || fail "$name first level: the game ended"
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status")
    [ "$rss" -lt "$MAX_RSS_KB" ] || fail "$name first level: $rss kB resident"
    quit_from_play
    [ "$EXIT_STATUS" == "0" ] || fail "$name first level: exit status $EXIT_STATUS, expected 0"
    grep -q ERROR "$E2E_WORK/data/log.txt" && fail "$name first level: the log holds an error"
    echo "$name first level: refused, play went on (${rss} kB resident), clean end"
done

# The first level drops the player onto an exit; the second is damaged.
write_level "$levels/level001.map" 4
for name in truncated empty huge; do
    rm -f "$E2E_WORK/data/log.txt"
    case $name in
        truncated) head -c 3000 "$good" >"$levels/level002.map" ;;
        empty) : >"$levels/level002.map" ;;
        huge) huge_header "$levels/level002.map" ;;
    esac
    start_game
    wait_for_menu
    press Return
    # Enter also closes the level-complete screen, which waits for a key.
    for i in $(seq 1 20); do
        alive || break
        sleep 1.5
        if alive; then press Return; fi
    done
    wait_exit 20
    [ "$EXIT_STATUS" == "1" ] || fail "$name second level: exit status $EXIT_STATUS, expected 1"
    printf '%s\n' "*** ERROR : Couldn't load level 1! ***" "*** ERROR : Error in DoGameLogic()!  Exiting... ***" \
        >"$E2E_WORK/want.txt"
    grep -F "*** ERROR" "$E2E_WORK/data/log.txt" | head -n 2 | diff "$E2E_WORK/want.txt" - >&2 ||
        fail "$name second level: wrong error lines"
    echo "$name second level: refused at the exit, error lines and status 1"
done
