#!/usr/bin/env bash
# The display from the settings file and the command line: "scale = 1" on 1920x1080 gives a
# 640x480 window; --scale 3 there is lowered to 2 with a note on stderr and in the log;
# "display = fullscreen" on 1366x768 shows the picture fitted to 1024x768, centred, sharp
# enough that the menu's title keeps its colours.
source "$E2E_LIB"
source "$BRELLOX_SOURCE_DIR/tests/e2e/display_helpers.sh"

E2E_SCREEN=1920x1080x24
printf 'scale = 1\n' >"$E2E_WORK/data/settings.ini"
start_game
[ -n "$WID" ] || fail "no window appeared"
[ "$(window_size)" == "640x480" ] || fail "scale = 1 gave $(window_size), expected 640x480"
wait_log "Entering main game loop" 5 2>/dev/null || true
stop_game

# The command line wins over the file, and is lowered to what fits.
rm -f "$E2E_WORK/data/log.txt"
start_game --scale 3
[ -n "$WID" ] || fail "no window appeared for --scale 3"
[ "$(window_size)" == "1280x960" ] || fail "--scale 3 gave $(window_size), expected 1280x960"
grep -qxF $'\tScale 3 does not fit the 1920x1080 desktop, scale 2 used' "$E2E_WORK/data/log.txt" ||
    fail "the log does not say the scale was lowered"
grep -qF "scale 3 does not fit the 1920x1080 desktop" "$E2E_WORK/stdout.txt" || fail "stderr does not say so"
stop_game

stop_xvfb
E2E_SCREEN=1366x768x24
rm -f "$E2E_WORK/data/log.txt"
printf 'display = fullscreen\n' >"$E2E_WORK/data/settings.ini"
start_game
[ -n "$WID" ] || fail "no window appeared on 1366x768"
grep -qxF $'\tPicture shown at 1024x768 at (171, 0)' "$E2E_WORK/data/log.txt" ||
    fail "the log does not give the fitted picture"
wait_for_menu
SCREEN=$(still_shot root fullscreen-fit)
# Black borders of 171 pixels left and right, the picture between them.
[ "$(pixel "$SCREEN" 100 400)" == "0,0,0" ] || fail "the left border is not black"
[ "$(pixel "$SCREEN" 1290 400)" == "0,0,0" ] || fail "the right border is not black"
convert "$SCREEN" -crop 1024x768+171+0 +repage "$E2E_WORK/picture.png"
# The title's frame line at picture (40..600, 50) lands 1.6x further: its colour is not black.
[ "$(pixel "$E2E_WORK/picture.png" 512 160)" != "0,0,0" ] || fail "the title is not where a fitted picture puts it"

# F11 in play: a window, and play goes on (it pauses only when the focus is really lost).
printf 'controls_shown = 1\nreached = 1\n' >"$E2E_WORK/data/progress.ini"
press_for "mode game" Return
press_for "display window" F11
wait_frames 3
[ "$(window_size)" == "916x687" ] || fail "after F11 the window is $(window_size), expected 916x687"
xdotool mousemove --window "$WID" 10 10
PLAY_1=$(window_shot after-f11)
press Right 1
wait_frames 2
PLAY_2=$(window_shot after-f11-walked)
[ "$(differing_pixels "$PLAY_1" "$PLAY_2")" != "0" ] || fail "after F11 play is paused: Right does not walk"
echo "scale = 1, a lowered --scale 3, a fitted full screen on 1366x768 and F11 without a pause"
