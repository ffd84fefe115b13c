#!/usr/bin/env bash
# The window at a whole scale: 640x480 on a 1024x768 desktop; 1280x960 on 1920x1080, showing the
# 1x picture pixel-doubled; at 2x an editor click paints the cell under the pointer and the file
# selector shows doubled over the picture, its highlighted row a whole row high; the close button
# ends each run cleanly.
source "$E2E_LIB"
source "$BRELLOX_SOURCE_DIR/tests/e2e/display_helpers.sh"
source "$BRELLOX_SOURCE_DIR/tests/e2e/editor_helpers.sh"

EDITOR_BLUE="0,32,196"

# The longest run of black pixels down column X between rows Y0 and Y1 of a picture.
longest_black_run() {
    convert "$1" -crop "1x$(($4 - $3))+$2+$3" +repage txt:- | tail -n +2 |
        awk '{ if ($3 == "#000000") { run++; if (run > best) best = run } else run = 0 } END { print best + 0 }'
}

start_game
[ -n "$WID" ] || fail "no window appeared on 1024x768"
[ "$(window_size)" == "640x480" ] || fail "window $(window_size) on 1024x768, expected 640x480"
wait_for_menu
MENU_1X=$(still_shot window menu-1x)
press_close_button
expect_clean_close $'\tClose requested by the window\'s close button'

stop_xvfb
E2E_SCREEN=1920x1080x24
rm -f "$E2E_WORK/data/log.txt"
start_game
[ -n "$WID" ] || fail "no window appeared on 1920x1080"
[ "$(window_size)" == "1280x960" ] || fail "window $(window_size) on 1920x1080, expected 1280x960"
grep -qxF $'\tGraphics mode set at 1280x960x32 in windowed mode' "$E2E_WORK/data/log.txt" ||
    fail "the log does not give the 1280x960 window"
wait_for_menu
MENU_2X=$(still_shot window menu-2x)
convert "$MENU_1X" -sample 200% "$E2E_WORK/menu-1x-doubled.png"
[ "$(differing_pixels "$MENU_2X" "$E2E_WORK/menu-1x-doubled.png")" == "0" ] ||
    fail "the 2x menu is not the 1x menu doubled"

# Into the editor; its map starts empty.
menu_to_editor
point_at 1200 900
wait_frames 3
BEFORE=$(window_shot editor-before)
[ "$(pixel "$BEFORE" 401 401)" == "$EDITOR_BLUE" ] || fail "the editor's map is not empty at (401, 401)"
# A click at window (401, 401) is picture point (200, 200).
click 401 401
wait_frames 2
point_at 1200 900
wait_frames 3
AFTER=$(window_shot editor-after)
[ "$(pixel "$AFTER" 401 401)" != "$EDITOR_BLUE" ] || fail "the click did not paint the cell under the pointer"
[ "$(pixel "$AFTER" 593 401)" == "$EDITOR_BLUE" ] || fail "a cell three to the right was painted"
[ "$(pixel "$AFTER" 401 593)" == "$EDITOR_BLUE" ] || fail "a cell three below was painted"
pixel_doubled "$AFTER" || fail "the editor frame is not pixel-doubled"

# The file selector over the picture, doubled with its pointer; Esc cancels it.
point_at 700 500
skip_events
control s
wait_for_event "dialog open"
wait_frames 3
SELECTOR=$(window_shot selector)
[ "$(pixel "$SELECTOR" 640 480)" != "$EDITOR_BLUE" ] || fail "no file selector in the middle of the window"
pixel_doubled "$SELECTOR" || fail "the file selector is not pixel-doubled"
# The list's highlighted first row is as high as a row, a blank line above and below its text:
# 10 picture pixels, 20 on the display (its dotted edges may fall on white pixels of the column).
# With rows as high as the 8-pixel font it was 16 at the most, its text's top and bottom cut.
bar=$(longest_black_run "$SELECTOR" 800 360 480)
[ "$bar" -ge 18 ] && [ "$bar" -le 20 ] || fail "the selector's highlighted row is $bar pixels high, not 18 to 20"
press_for "dialog closed" Escape
wait_frames 3
kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended with the selector"
[ "$(pixel "$(window_shot editor-again)" 640 480)" == "$EDITOR_BLUE" ] || fail "the selector stayed"

# The painted cell is unsaved work: the close button asks first, and Discard closes.
skip_events
press_close_button
wait_for_event "dialog open"
kill -0 "$GAME_PID" 2>/dev/null || fail "the close button left unsaved work without asking"
press d
expect_clean_close $'\tClose requested by the window\'s close button'
echo "display scale: 1x and 2x windows, doubled picture, editor clicks, selector, close button"
