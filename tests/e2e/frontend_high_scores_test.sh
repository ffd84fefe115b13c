#!/usr/bin/env bash
# The intro's three pictures, the main menu, the high-score table from the menu and back, then
# quit; the table file is left as it was and the run ends cleanly.
source "$E2E_LIB"

table_before=$(cat "$E2E_WORK/data/misc/highscores.dat")
start_game
[ -n "$WID" ] || fail "no window appeared"
# Each intro picture once it has faded in whole, for looking only.
wait_for_event "screen intro"
for picture in 1 2 3; do
    wait_for_event "fade in"
    shot "intro$picture"
done
wait_for_menu
shot menu
press Down
wait_for_event "menu_selection 1"
shot menu-high-scores
press_for "screen high_scores" Return
shot table
skip_events
press Escape
wait_for_menu
shot menu-again
compare -metric AE "$E2E_SHOTS/$E2E_NAME-menu-high-scores.png" "$E2E_SHOTS/$E2E_NAME-table.png" null: 2>/dev/null &&
    fail "the table looks like the menu"
compare -metric AE "$E2E_SHOTS/$E2E_NAME-menu-high-scores.png" "$E2E_SHOTS/$E2E_NAME-menu-again.png" null: 2>/dev/null ||
    fail "the menu did not come back with the high-score entry selected"
press Down
press Return
wait_exit 20
[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS, expected 0"
grep -q "ERROR" "$E2E_WORK/data/log.txt" && fail "the run log holds an error"
[ "$(cat "$E2E_WORK/data/misc/highscores.dat")" == "$table_before" ] || fail "showing the table rewrote the file"
echo "high-score table shown from the menu and left unchanged"
