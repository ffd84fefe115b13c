#!/usr/bin/env bash
# The game's own first level from the menu: its start, a walk and a jump, Esc back to the menu,
# quit; the run log holds no error and the run ends with status 0.
source "$E2E_LIB"

differs() {
    ! compare -metric AE "$E2E_SHOTS/$E2E_NAME-$1.png" "$E2E_SHOTS/$E2E_NAME-$2.png" null: 2>/dev/null
}

[ -f "$E2E_WORK/data/levels/level001.map" ] || fail "the build holds no first level"
start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press_for "mode game" Return
wait_frames 2
shot start
# Ticks of play (30 a second) with the keys held.
xdotool keydown Right
wait_frames 30
shot walking
xdotool keydown space
wait_frames 9
shot jumping
xdotool keyup space
wait_frames 15
xdotool keyup Right
wait_frames 60
shot after
differs start walking || fail "nothing moved while walking"
differs walking jumping || fail "nothing moved while jumping"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during play"

back_to_menu
shot menu
press Down
press Down
press Return
wait_exit 20
[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS, expected 0"
grep -q "ERROR" "$E2E_WORK/data/log.txt" && fail "the run log holds an error"
echo "the first level played from the menu and the run ended cleanly"
