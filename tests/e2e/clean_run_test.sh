#!/usr/bin/env bash
# A whole clean run: intro, menu, start, Esc back, F1, quit; the run log line by line and status 0.
source "$E2E_LIB"

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
shot menu
press_for "mode game" Return
shot play
press F1
back_to_menu
press Down
press Down
wait_for_event "menu_selection 2"
shot quit-selected
press Return
wait_exit 20
rc=$EXIT_STATUS
[ "$rc" == "0" ] || fail "exit status $rc, expected 0"
check_log "$BRELLOX_SOURCE_DIR/tests/e2e/expected_clean_log.txt"
echo "clean run: log and exit status as expected"
