#!/usr/bin/env bash
# On a 1920x1080 desktop: the full-screen program fills the screen with the picture doubled and
# centred on black; P pauses play (nothing moves for a second) and P again resumes; F11 turns it
# into a 1280x960 window and back, and keeps the editor's title both ways; --windowed and
# --scale 1 give their windows; SIGINT, SIGTERM and SIGHUP, in play, in the menu and during
# start-up, each end the run cleanly.
source "$E2E_LIB"
source "$BRELLOX_SOURCE_DIR/tests/e2e/display_helpers.sh"

# The full-screen driver shows the picture in a window of its own, without a name, over everything.
covers_screen() {
    xwininfo -root -children | grep -q " 1920x1080+0+0 "
}

E2E_SCREEN=1920x1080x24
E2E_PROGRAM="$(dirname "$BRELLOX_BIN")/brellox"
start_game
[ -n "$WID" ] || fail "no full-screen window appeared"
covers_screen || fail "no window covers the screen"
grep -qxF $'\tGraphics mode set at 1920x1080x32 in fullscreen mode' "$E2E_WORK/data/log.txt" ||
    fail "the log does not give the desktop's mode"
grep -qxF $'\tPicture shown at 2x scale at (320, 60)' "$E2E_WORK/data/log.txt" || fail "the log does not give the scale"
wait_for_menu
MENU=$(still_shot root menu)
for spot in "0 0" "319 540" "1600 540" "960 59" "960 1020" "1919 1079"; do
    [ "$(pixel "$MENU" $spot)" == "0,0,0" ] || fail "the border at ($spot) is not black"
done
convert "$MENU" -crop 1280x960+320+60 +repage "$E2E_WORK/picture.png"
pixel_doubled "$E2E_WORK/picture.png" || fail "the picture is not doubled"
[ "$(convert "$E2E_WORK/picture.png" -format '%[fx:maxima.r+maxima.g+maxima.b>0]' info:)" == "1" ] ||
    fail "the picture area is black"

# Play, then P: two pictures a second apart are the same; P again and walking changes it.
press_for "mode game" Return
press_for "pause on" p
wait_frames 2
PAUSED_1=$(screen_shot paused-1)
wait_frames 60
PAUSED_2=$(screen_shot paused-2)
[ "$(differing_pixels "$PAUSED_1" "$PAUSED_2")" == "0" ] || fail "the picture changed while paused"
press_for "pause off" p
press Right 1
RESUMED=$(screen_shot resumed)
[ "$(differing_pixels "$PAUSED_2" "$RESUMED")" != "0" ] || fail "play did not resume"

# F11: a 1280x960 window, then full screen again.
press_for "display window" F11
[ "$(window_size)" == "1280x960" ] || fail "after F11 the window is $(window_size), expected 1280x960"
covers_screen && fail "after F11 a window still covers the screen"
xdotool mousemove --window "$WID" 10 10
press_for "display full_screen" F11
covers_screen || fail "after F11 again no window covers the screen"

kill -INT "$GAME_PID"
expect_clean_close $'\tClose requested by signal 2'

# Names a window with exactly this title, or nothing.
window_titled() {
    xdotool search --name "^$1\$" 2>/dev/null | head -n 1
}

# The full-screen program asked for a window. The editor's title lives through F11 both ways;
# then SIGTERM in the main menu.
rm -f "$E2E_WORK/data/log.txt"
start_game --windowed
[ -n "$WID" ] || fail "no window appeared for --windowed"
[ "$(window_size)" == "1280x960" ] || fail "--windowed gave $(window_size), expected 1280x960"
wait_for_menu
menu_to_editor
EDITOR_TITLE="untitled - Brellox!!!1"
[ -n "$(window_titled "$EDITOR_TITLE")" ] || fail "the editor did not name its level in the title"
for mode in "full screen" "window"; do
    press_for "display (full_screen|window)" F11
    [ -n "$(window_titled "$EDITOR_TITLE")" ] || fail "in $mode after F11 the editor's title is gone"
    WID=$(window_titled "$EDITOR_TITLE")
    xdotool mousemove --window "$WID" 10 10
done
press_for "mode game" F5
back_to_menu
[ -n "$(window_titled "Brellox!!!1")" ] || fail "the game's title did not come back after the editor"
kill -TERM "$GAME_PID"
expect_clean_close $'\tClose requested by signal 15'

# The windowed program at --scale 1: SIGHUP while it starts.
E2E_PROGRAM=""
rm -f "$E2E_WORK/data/log.txt"
start_game --scale 1
[ -n "$WID" ] || fail "no window appeared for --scale 1"
[ "$(window_size)" == "640x480" ] || fail "--scale 1 gave $(window_size), expected 640x480"
wait_for_event "screen intro"
kill -HUP "$GAME_PID"
expect_clean_close $'\tClose requested by signal 1'
echo "full screen, pause, F11, --windowed, --scale 1 and signals: as expected"
