#!/usr/bin/env bash
# Damaged level files: a first level whose header promises a huge grid is refused without a huge
# allocation, and like a damaged next level reached through the exit it ends the run with its
# error line, a message box and status 1. (Truncated and empty files are refused in the unit tests.)
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

# The program's resident memory must stay far below what the huge header promises (gigabytes).
MAX_RSS_KB=400000

levels="$E2E_WORK/data/levels"
good="$E2E_WORK/good.map"
write_level "$good" 1 coin

# Writes a damaged level file: truncated or huge (a 100000 by 100000 header, 1000 layers).
damaged_level() {
    case $1 in
        truncated) head -c 3000 "$good" >"$2" ;;
        huge) perl -e 'print pack("l<5 f<4", 100000, 100000, 1000, 32, 32, 64, 384, 576, 64)' >"$2" ;;
    esac
}

damaged_level huge "$levels/level001.map"
start_game
[ -n "$WID" ] || fail "no window"
wait_for_menu
press Return
wait_message_box 20 || fail "huge first level: no message box"
shot first-level-message
alive || fail "huge first level: the game ended before the message was read"
rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status")
[ "$rss" -lt "$MAX_RSS_KB" ] || fail "huge first level: $rss kB resident"
# The run ends once the box is closed: no game window to give the pointer back to.
WID=""
close_message_box
wait_exit 20
[ "$EXIT_STATUS" == "1" ] || fail "huge first level: exit status $EXIT_STATUS, expected 1"
printf '%s\n' "*** ERROR : Couldn't load level 0! ***" "*** ERROR : Error in DoGameInit()!  Exiting... ***" \
    >"$E2E_WORK/want.txt"
grep -F "*** ERROR" "$E2E_WORK/data/log.txt" | head -n 2 | diff "$E2E_WORK/want.txt" - >&2 ||
    fail "huge first level: wrong error lines"
echo "huge first level: refused (${rss} kB resident), message box, error lines and status 1"

# The first level drops the player onto an exit; the second is truncated.
rm -f "$E2E_WORK/data/log.txt"
write_level "$levels/level001.map" 4
damaged_level truncated "$levels/level002.map"
start_game
wait_for_menu
press_for "screen level_complete" Return
# Enter also closes the level-complete screen, which waits for a key; then the message box.
press Return
wait_message_box 20 || true
[ -n "$MSG_WID" ] || fail "second level: no message box"
# The run ends once the box is closed: no game window to give the pointer back to.
WID=""
close_message_box
wait_exit 20
[ "$EXIT_STATUS" == "1" ] || fail "second level: exit status $EXIT_STATUS, expected 1"
printf '%s\n' "*** ERROR : Couldn't load level 1! ***" "*** ERROR : Error in DoGameLogic()!  Exiting... ***" \
    >"$E2E_WORK/want.txt"
grep -F "*** ERROR" "$E2E_WORK/data/log.txt" | head -n 2 | diff "$E2E_WORK/want.txt" - >&2 ||
    fail "second level: wrong error lines"
echo "truncated second level: refused at the exit, error lines and status 1"
