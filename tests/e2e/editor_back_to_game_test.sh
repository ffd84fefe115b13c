#!/usr/bin/env bash
# Back to the game from the editor: level 2 started from the Levels screen, coins collected,
# Shift+F6 opens it in the editor, a row of pictures painted, Shift+F5 (the unsaved edit answered
# Discard) plays level 2 again with the same score, lives and health, and the row is there; the
# resumed game records no progress.
source "$E2E_LIB"
source "$(dirname "$0")/editor_helpers.sh"
source "$(dirname "$0")/display_helpers.sh"

printf 'reached = 2\ncontrols_shown = 1\n' >"$E2E_WORK/data/progress.ini"

# The HUD's lives' number and the score's digits, over the fixed background, as one picture.
hud() {
    convert "$1" \( -clone 0 -crop 25x30+612+10 +repage \) \( -clone 0 -crop 70x20+80+455 +repage \) -delete 0 \
        +append "$2"
}

# Pixels of the hearts' red: the wall behind them moves with the view.
heart_pixels() {
    convert "$1" -crop 100x40+0+0 +repage -fuzz 5% -fill white -opaque "rgb(179,48,58)" -fill black +opaque white \
        -format "%[fx:round(mean*w*h)]" info:
}

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press_for "screen levels" l
wait_for_event "levels_selection 1"
press_for "level 2" Return
wait_for_event "mode game"
wait_frames 20
# Walk right over the first coins.
press Right 1.5
wait_frames 10
PLAYED=$(window_shot played)
hud "$PLAYED" "$E2E_WORK/hud-before.png"
HEARTS=$(heart_pixels "$PLAYED")
[ "$HEARTS" -gt 100 ] || fail "no hearts in the HUD"

skip_events
hold_key Shift_L
press F6
let_go_key Shift_L
wait_for_event "mode edit"
expect_title "level002.map - Brellox!!!1"
rest_pointer
scroll_home
# Pictures along row 6, in the sky above the start.
press 1
drag 64 288 208
rest_pointer
EDITED=$(window_shot edited)
convert "$EDITED" -crop 224x16+64+208 +repage "$E2E_WORK/row-edited.png"

mark_events
skip_events
hold_key Shift_L
press F5
let_go_key Shift_L
wait_for_event "dialog open"
wait_frames 2
press d
wait_for_event "level 2"
wait_for_event "mode game"
wait_frames 20
RESUMED=$(window_shot resumed)
hud "$RESUMED" "$E2E_WORK/hud-after.png"
[ "$(differing_pixels "$E2E_WORK/hud-before.png" "$E2E_WORK/hud-after.png")" == "0" ] ||
    fail "the score or the lives differ from the game left for the editor"
[ "$(heart_pixels "$RESUMED")" == "$HEARTS" ] || fail "the health differs from the game left for the editor"
convert "$RESUMED" -crop 224x16+64+208 +repage "$E2E_WORK/row-resumed.png"
[ "$(differing_pixels "$E2E_WORK/row-edited.png" "$E2E_WORK/row-resumed.png")" == "0" ] ||
    fail "the row painted in the editor is not in the resumed game"
expect_no_event "level 1" "the resumed game started at the first level"

back_to_menu
quit_at_menu
grep -qx "reached = 2" "$E2E_WORK/data/progress.ini" || fail "the progress file changed"
echo "back to the game: level 2, score, lives and health kept, the edit played"
