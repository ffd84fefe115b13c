#!/usr/bin/env bash
# Every quit signal in play and in the pause ends the run as the menu's quit entry does.
source "$E2E_LIB"
source "$(dirname "$0")/signal_helpers.sh"

for screen in play pause; do
    for name in "${QUIT_SIGNALS[@]}"; do
        rm -f "$E2E_WORK/data/log.txt"
        start_game --level data/levels/level001.map
        [ -n "$WID" ] || fail "SIG$name: no window"
        wait_for_event "mode game"
        if [ "$screen" == pause ]; then
            press_for "pause on" p
        fi
        expect_quit_by_signal "$name"
    done
    echo "$screen: each of ${QUIT_SIGNALS[*]} ended the run cleanly"
done
