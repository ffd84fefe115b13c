#!/usr/bin/env bash
# One SIGTERM while a message box is open closes the box and ends the run as after the menu's
# quit entry; a second SIGTERM during that shutdown does not change the status.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

# A level file cut short: the editor started on it says it could not load it, in a box.
write_level "$E2E_WORK/good.map" 1
head -c 100 "$E2E_WORK/good.map" >"$E2E_WORK/broken.map"

for signals in 1 2; do
    rm -f "$E2E_WORK/data/log.txt"
    start_game --edit broken.map
    wait_message_box 30 || fail "no message box for the broken level"
    shot message-box
    kill -TERM "$GAME_PID"
    [ "$signals" == 2 ] && kill -TERM "$GAME_PID"
    wait_exit 20
    [ "$EXIT_STATUS" == "0" ] || fail "$signals signal(s): exit status $EXIT_STATUS, expected 0"
    xdotool search --class Xmessage >/dev/null 2>&1 && fail "$signals signal(s): the message box stayed open"
    grep -qxF $'\tClose requested by signal 15' "$E2E_WORK/data/log.txt" || fail "$signals signal(s): no close line"
    tail -n 3 "$E2E_WORK/data/log.txt" | grep -qx "No errors in game detected by log." ||
        fail "$signals signal(s): the log did not end as a clean run's"
    echo "$signals SIGTERM(s) with a message box open: the box closed, status 0, the log ended cleanly"
done
