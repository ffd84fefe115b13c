#!/usr/bin/env bash
# Every quit signal in the main menu ends the run as its quit entry does.
source "$E2E_LIB"
source "$(dirname "$0")/signal_helpers.sh"

for name in "${QUIT_SIGNALS[@]}"; do
    rm -f "$E2E_WORK/data/log.txt"
    start_game
    [ -n "$WID" ] || fail "SIG$name: no window"
    wait_for_menu
    expect_quit_by_signal "$name"
done
echo "the main menu: each of ${QUIT_SIGNALS[*]} ended the run cleanly"
