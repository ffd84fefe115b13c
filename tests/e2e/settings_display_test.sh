#!/usr/bin/env bash
# A scale chosen in Options on a 1920x1080 desktop: the window takes each scale at once, while
# Options is still open, and stays inside the desktop as it grows from a place near its corner;
# the choice then holds for the rest of the run over the command line's --scale 1 (F11 to full
# screen and back gives the window Options chose), and is the one saved.
source "$E2E_LIB"
source "$BRELLOX_SOURCE_DIR/tests/e2e/display_helpers.sh"

E2E_SCREEN=1920x1080x24
DESKTOP_W=1920
DESKTOP_H=1080

# The window's top-left corner on the desktop: "X Y".
window_corner() {
    xwininfo -id "$WID" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4} END {print x, y}'
}

expect_inside_desktop() {
    local x y w h
    read -r x y <<<"$(window_corner)"
    IFS=x read -r w h <<<"$(window_size)"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$DESKTOP_W" ] && [ $((y + h)) -le "$DESKTOP_H" ] ||
        fail "$1: the ${w}x${h} window at ($x, $y) is not inside the desktop"
}

start_game --windowed --scale 1
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
[ "$(window_size)" == "640x480" ] || fail "--scale 1 gave $(window_size)"
# Near the desktop's bottom-right corner, where a larger window would not fit.
xdotool windowmove "$WID" 1250 580
poll_events "the window near the corner" '[ "$(window_corner)" == "1250 580" ]'
# Without a window manager, keys reach the window only under the pointer.
xdotool mousemove --window "$WID" 10 10

press_for "screen options" o
wait_for_event "options_selection 0"
for row in $(seq 1 11); do
    press_for "options_selection $row" Down
done
# The scale row reads "auto" (the file has none); Right steps to fit, 1 and 2, each set at once.
for step in fit 1 2; do
    press_for "options_selection 11" Right
    xdotool mousemove --window "$WID" 10 10
    expect_inside_desktop "scale $step"
    case $step in
        1) [ "$(window_size)" == "640x480" ] || fail "scale 1 gave $(window_size) at once" ;;
        2) [ "$(window_size)" == "1280x960" ] || fail "scale 2 gave $(window_size) at once" ;;
    esac
done
window_shot options-scale-2 >/dev/null
skip_events
press Escape
wait_for_menu
grep -qx "scale = 2" "$E2E_WORK/data/settings.ini" || fail "Options did not save scale = 2"

# F11 twice: the window comes back at the scale Options chose, not the command line's.
press_for "display full_screen" F11
WID=$(xdotool search --name "Brellox!!!1" | head -n 1)
xdotool mousemove --window "$WID" 10 10
press_for "display window" F11
WID=$(xdotool search --name "Brellox!!!1" | head -n 1)
xdotool mousemove --window "$WID" 10 10
[ "$(window_size)" == "1280x960" ] || fail "after F11 twice the window is $(window_size), expected Options' 1280x960"
expect_inside_desktop "after F11 twice"
quit_at_menu
echo "each scale set at once inside the desktop; Options' scale held over --scale 1 after F11 twice"
