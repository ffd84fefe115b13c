#!/usr/bin/env bash
# Keys from the settings file and from Options: with "jump = UP" in settings.ini the hero jumps
# on Up and not on Space; then Options (O) binds Jump to W, Esc saves it, and the next run jumps
# on W and not on Up.
source "$E2E_LIB"

# A flat meadow without enemies or items: nothing on screen moves unless the hero does.
python3 - "$E2E_WORK/flat.map" <<'PY'
import struct, sys
W, H, LAYERS = 40, 20, 3
cells = [[[0] * H for _ in range(W)] for _ in range(LAYERS)]
for c in range(W):
    cells[0][c][12] = 1; cells[1][c][12] = 2
    for r in range(13, H):
        cells[0][c][r] = 1; cells[1][c][r] = 5
out = struct.pack('<5i4f', W, H, LAYERS, 32, 32, 96.0, 352.0, 400.0, 352.0)
for layer in cells:
    for column in layer:
        out += struct.pack('<%di' % H, *column)
out += bytes(14 * 100) + bytes(13 * 100)
open(sys.argv[1], 'wb').write(out)
PY
printf 'controls_shown = 1\nreached = 1\n' >"$E2E_WORK/data/progress.ini"

# The play area below the HUD's animated lives icon and above its score panel.
play_area() {
    convert "$E2E_SHOTS/$E2E_NAME-$1.png" -crop 640x360+0+60 +repage "$E2E_WORK/$1-area.png"
}

moved() {
    play_area "$1"
    play_area "$2"
    ! compare -metric AE "$E2E_WORK/$1-area.png" "$E2E_WORK/$2-area.png" null: 2>/dev/null
}

# Holds the key until play has seen it and takes a picture while a jump would still be in the air;
# then lets a jump land.
try_key() {
    hold_key "$1"
    frames_pass 4
    let_go_key "$1"
    wait_frames 2
    shot "$2"
    wait_frames 60
}

settle_in_level() {
    start_game --level "$E2E_WORK/flat.map"
    [ -n "$WID" ] || fail "no window appeared"
    wait_for_event "mode game"
    wait_frames 45
    shot "$1"
}

printf '# written by hand\njump = UP\n' >"$E2E_WORK/data/settings.ini"
settle_in_level standing
try_key space after-space
moved standing after-space && fail "Space still jumps with jump = UP"
try_key Up after-up
moved standing after-up || fail "Up does not jump with jump = UP"
stop_game

# Options from the main menu: Down twice to Jump, Enter, W, then Esc leaves and saves.
start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press_for "screen options" o
wait_for_event "options_selection 0"
shot options
press_for "options_selection 1" Down
press_for "options_selection 2" Down
press_for "options capture" Return
shot options-waiting
press_for "options_selection 2" w
shot options-jump-w
skip_events
press Escape
wait_for_menu
grep -qx "jump = W" "$E2E_WORK/data/settings.ini" || fail "Options did not save jump = W"
quit_at_menu

settle_in_level standing-again
try_key Up after-up-again
moved standing-again after-up-again && fail "Up still jumps after Jump was bound to W"
try_key w after-w
moved standing-again after-w || fail "W does not jump after Options bound it"
stop_game
echo "the hero jumps on the bound key only, from the file and from Options"
