#!/usr/bin/env bash
# One short path through the whole program, run again under the sanitizers: the menu, play, pause
# and resume, the editor with a stroke, a test play, undo, a save through the file selector, quit.
source "$E2E_LIB"
source "$(dirname "$0")/editor_helpers.sh"

LEVELS="$E2E_WORK/data/levels"
LEVELC="$BRELLOX_BUILD_DIR/tools/levelc/levelc"

# What the save must hold: the undo took the stroke back and the test play left nothing behind,
# so the editor's empty 100 by 100 map, with the start and checkpoint of the level that was
# being played when F6 opened it.
expected_level() {
    printf 'size 100 100\nlayers 3\nstart @5,26\ncheckpoint @86,26\nlegend\n. empty 0 0\nmap\n'
    local row
    for row in $(seq 1 100); do
        printf '%0100d\n' 0 | tr 0 .
    done
}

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
expected_level >"$E2E_WORK/expected.lvl"
"$LEVELC" compile "$E2E_WORK/expected.lvl" "$E2E_WORK/expected.map" || fail "the expected level does not compile"
if ! cmp -s "$E2E_WORK/expected.map" "$LEVELS/smoke.map"; then
    "$LEVELC" decompile "$LEVELS/smoke.map" "$E2E_WORK/saved.lvl"
    "$LEVELC" decompile "$E2E_WORK/expected.map" "$E2E_WORK/wanted.lvl"
    diff "$E2E_WORK/wanted.lvl" "$E2E_WORK/saved.lvl" | head -n 20 >&2 || true
    fail "the saved level is not the expected one"
fi
quit_from_menu
echo "smoke: menu, play, pause, editor, test play, undo, save and quit, status 0"
