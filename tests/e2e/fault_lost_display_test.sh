#!/usr/bin/env bash
# A lost display in play: the window killed, then the X server ended. Each run ends with status 1,
# a log line that says the display was lost and the log's closing lines of a failed run.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

# The log's last lines after a lost display.
check_lost_display_log() {
    local log="$E2E_WORK/data/log.txt"
    grep -qxF "*** ERROR : Lost the connection to the display! ***" "$log" || fail "$1: no line for the lost display"
    printf '%s\n' "*** ERROR : Error in GameMain() ***" "Entering ShutdownAllegro()" $'\tBackbuffer destroyed' \
        $'\tAllegro library closed' "Leaving ShutdownAllegro()" "" >"$E2E_WORK/want.txt"
    tail -n 6 "$log" | diff "$E2E_WORK/want.txt" - >&2 || fail "$1: the log does not end with the closing lines"
}

for how in windowkill server; do
    rm -f "$E2E_WORK/data/log.txt"
    start_game
    [ -n "$WID" ] || fail "$how: no window appeared"
    wait_for_menu
    press_for "mode game" Return
    wait_frames 30
    alive || fail "$how: the game ended before the display was lost"
    if [ "$how" == windowkill ]; then
        xdotool windowkill "$WID"
    else
        stop_xvfb
    fi
    WID=""
    wait_exit 20
    [ "$EXIT_STATUS" == "1" ] || fail "$how: exit status $EXIT_STATUS, expected 1"
    check_lost_display_log "$how"
    echo "display lost ($how): status 1, the log says so and ends with its closing lines"
done
