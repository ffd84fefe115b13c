#!/usr/bin/env bash
# Damaged level files: a first level that is truncated, empty or has a header promising a huge
# grid is refused and play goes on in the empty map without a crash or a huge allocation; a
# damaged next level, reached through the exit, ends the run with its error line and status 1.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

# The program's resident memory must stay far below what the huge header promises (gigabytes).
MAX_RSS_KB=400000

levels="$E2E_WORK/data/levels"
good="$E2E_WORK/good.map"
write_level "$good" 1 coin

# Writes a damaged level file: truncated, empty or huge (a 100000 by 100000 header, 1000 layers).
damaged_level() {
    case $1 in
        truncated) head -c 3000 "$good" >"$2" ;;
        empty) : >"$2" ;;
        huge) perl -e 'print pack("l<5 f<4", 100000, 100000, 1000, 32, 32, 64, 384, 576, 64)' >"$2" ;;
    esac
}

# Every start from the menu reads the first level anew: one run tries all three.
damaged_level truncated "$levels/level001.map"
start_game
[ -n "$WID" ] || fail "no window"
wait_for_menu
for name in truncated empty huge; do
    damaged_level "$name" "$levels/level001.map"
    press Return
    sleep 3
    shot "first-level-$name"
    alive || fail "$name first level: the game ended"
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status")
    [ "$rss" -lt "$MAX_RSS_KB" ] || fail "$name first level: $rss kB resident"
    echo "$name first level: refused, play went on (${rss} kB resident)"
    press Escape
    sleep 1.5
done
press Down
press Down
press Return
wait_exit 20
[ "$EXIT_STATUS" == "0" ] || fail "first levels: exit status $EXIT_STATUS, expected 0"
grep -q ERROR "$E2E_WORK/data/log.txt" && fail "first levels: the log holds an error"

# The first level drops the player onto an exit; the second is truncated.
rm -f "$E2E_WORK/data/log.txt"
write_level "$levels/level001.map" 4
damaged_level truncated "$levels/level002.map"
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
[ "$EXIT_STATUS" == "1" ] || fail "second level: exit status $EXIT_STATUS, expected 1"
printf '%s\n' "*** ERROR : Couldn't load level 1! ***" "*** ERROR : Error in DoGameLogic()!  Exiting... ***" \
    >"$E2E_WORK/want.txt"
grep -F "*** ERROR" "$E2E_WORK/data/log.txt" | head -n 2 | diff "$E2E_WORK/want.txt" - >&2 ||
    fail "second level: wrong error lines"
echo "truncated second level: refused at the exit, error lines and status 1"
