# The quit signals and the end of a run they ask for; sourced after lib.sh.

# Every signal that ends the game as the menu's quit does: a terminal's, a desktop's or a user's,
# and those of timers, limits and the power supply.
TERMINAL_SIGNALS=(HUP INT QUIT TERM USR1 USR2)
LIMIT_SIGNALS=(ALRM VTALRM XCPU XFSZ PWR)
QUIT_SIGNALS=("${TERMINAL_SIGNALS[@]}" "${LIMIT_SIGNALS[@]}")

# Starts the game for each signal named, waits for the main menu and sends the signal there.
quit_menu_by_signals() {
    local name
    for name in "$@"; do
        rm -f "$E2E_WORK/data/log.txt"
        start_game
        [ -n "$WID" ] || fail "SIG$name: no window"
        wait_for_menu
        expect_quit_by_signal "$name"
    done
    echo "the main menu: each of $* ended the run cleanly"
}

# Sends signal $1 to the game and checks a whole shutdown: status 0, the close named with the
# signal's number, and the log ending as a clean run's.
expect_quit_by_signal() {
    local name=$1 number
    number=$(kill -l "$name")
    kill -s "$name" "$GAME_PID"
    wait_exit 20
    [ "$EXIT_STATUS" == "0" ] || fail "SIG$name: exit status $EXIT_STATUS, expected 0"
    grep -qxF $'\t'"Close requested by signal $number" "$E2E_WORK/data/log.txt" || fail "SIG$name: no close line"
    grep -qF "ERROR" "$E2E_WORK/data/log.txt" && fail "SIG$name: the log holds an error"
    tail -n 3 "$E2E_WORK/data/log.txt" | grep -qx "No errors in game detected by log." ||
        fail "SIG$name: the log did not end as a clean run's"
    return 0
}
