#!/usr/bin/env bash
# The editor as a level designer uses it, in one run: the file name and a star in the title, the
# palette choosing an enemy kind by a click, undo and redo of a stroke seen on screen, a test play
# walking into a hazard until a life is lost with the level byte-identical afterwards, and F5 over
# unsaved changes asking (Cancel keeps the level, Discard plays).
source "$E2E_LIB"

LEVELS="$E2E_WORK/data/levels"
# The enemy records follow the header and the 3 x 100 x 100 cells; a record is used, facing, x, y, kind.
ENEMY_KIND_OFFSET=$((36 + 4 * 3 * 100 * 100 + 10))

source "$(dirname "$0")/editor_helpers.sh"

# Pixels that differ between two screenshots, over the game's picture above the message line.
differing() {
    compare -metric AE -crop 640x440+0+0 "$E2E_SHOTS/$E2E_NAME-$1.png" "$E2E_SHOTS/$E2E_NAME-$2.png" null: 2>&1 || true
}

expect_same() {
    local d
    d=$(differing "$1" "$2")
    [ "$d" == "0" ] || fail "$2 differs from $1 in $d pixels"
}

# save_as NAME [CHARACTERS OF THE FILLED-IN NAME TO ERASE]
save_as() {
    open_dialog s
    erase_name "${2:-0}"
    xdotool type --delay 50 "$1"
    press Return
    wait_for_event "saved .*/$1"
    [ -f "$LEVELS/$1" ] || fail "no $1 written"
}

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
menu_to_editor
rest_pointer
scroll_home
expect_title "untitled - Brellox!!!1"

# A floor of solid cells, hurt cells towards a wall at its right end, grass pictures over it, the
# start at its left end.
press grave
drag 32 600 330
press a
drag 320 560 330
press z
for y in 300 270 240; do
    click 616 "$y"
done
press 1
drag 32 600 330
point_at 64 300
press p
expect_title "untitled * - Brellox!!!1"

# The palette: enemies, the kind in the second column of the fourth row (13, smartrun slow).
press e
press Tab
wait_frames 3
point_at 246 310
wait_frames 3
shot palette
click 246 310
click 560 100
rest_pointer
save_as a.map
expect_title "a.map - Brellox!!!1"
KIND=$(od -An -t d4 -j "$ENEMY_KIND_OFFSET" -N 4 "$LEVELS/a.map" | tr -d ' ')
[ "$KIND" == "13" ] || fail "the placed enemy is of kind '$KIND', expected the 13 chosen in the palette"

# Undo and redo of a stroke in layer 2, seen on screen.
press 2
rest_pointer
shot before-stroke
drag 96 320 170
rest_pointer
shot stroke
[ "$(differing before-stroke stroke)" != "0" ] || fail "the stroke drew nothing"
expect_title "a.map * - Brellox!!!1"
control z
rest_pointer
shot undone
expect_same before-stroke undone
expect_title "a.map - Brellox!!!1"
control y
rest_pointer
shot redone
expect_same stroke redone
control z
rest_pointer

# Test play: walk right into the hurt cells and stay against the wall until a life is lost.
shot before-test
press_for "test_play start" t
wait_frames 10
shot testing
[ "$(differing before-test testing)" != "0" ] || fail "T showed no test play"
xdotool keydown Right
BACK=""
try_event "test_play stop" 30 && BACK=yes
xdotool keyup Right
[ -n "$BACK" ] || fail "the test play never ended"
wait_frames 3
shot after-test
expect_same before-test after-test
convert "$E2E_SHOTS/$E2E_NAME-after-test.png" -crop 640x30+0+450 -format %c histogram:info:- |
    grep -qi "#FFFF00" || fail "no line about the test's end"
expect_title "a.map - Brellox!!!1"
save_as b.map 5
cmp -s "$LEVELS/a.map" "$LEVELS/b.map" || fail "the level changed through the test play"

# F5 over unsaved changes asks; Cancel keeps the level, Discard plays.
drag 96 200 200
rest_pointer
shot before-f5
press_for "dialog open" F5
wait_frames 2
shot asked
[ "$(differing before-f5 asked)" != "0" ] || fail "F5 with unsaved changes asked nothing"
press_for "dialog closed" c
rest_pointer
shot after-no
expect_same before-f5 after-no
expect_title "b.map * - Brellox!!!1"
press_for "dialog open" F5
press_for "mode game" d
expect_title "Brellox!!!1"
shot playing
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"

quit_from_menu
echo "editor design: palette, undo, test play and the unsaved-changes question all behaved"
