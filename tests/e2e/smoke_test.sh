#!/usr/bin/env bash
# One short path through the whole program, run again under the sanitizers: the menu, play, pause
# and resume, the editor with a stroke, a test play, undo, a save through the file selector, quit.
source "$E2E_LIB"
source "$(dirname "$0")/editor_helpers.sh"

LEVELS="$E2E_WORK/data/levels"

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press_for "mode game" Return
press_for "pause on" p
press_for "pause off" p
press Right 0.5
press_for "mode edit" F6
rest_pointer
press grave
drag 96 320 300
rest_pointer
press_for "test_play start" t
wait_frames 30
# F6 ends a test play and does nothing else in the editor; the figure may have fallen out already.
press F6
wait_for_event "test_play stop"
skip_events
control z
wait_for_event "edit undo"
open_dialog s
xdotool type --delay 50 smoke.map
press Return
wait_for_event "saved .*/smoke\.map"
[ -s "$LEVELS/smoke.map" ] || fail "no level file written"
quit_from_menu
echo "smoke: menu, play, pause, editor, test play, undo, save and quit, status 0"
