#!/usr/bin/env bash
# Under a window manager, which places every newly shown window where it likes: a window the player
# moved comes back to the same place after F11 to full screen and F11 again.
source "$E2E_LIB"

command -v openbox >/dev/null || fail "openbox is not installed"

# The client window's place on the desktop, as "X,Y".
window_place() {
    xdotool getwindowgeometry "$WID" | awk '/Position:/ { print $2 }'
}

# Waits up to twenty seconds for the window manager to put the window at $1.
expect_place() {
    local deadline=$((SECONDS + 20))
    while [ "$SECONDS" -lt "$deadline" ]; do
        [ "$(window_place)" == "$1" ] && return 0
        nap 0.1
    done
    fail "the window stands at $(window_place), expected $1"
}

E2E_SCREEN=1920x1080x24
start_xvfb
openbox >"$E2E_WORK/openbox.log" 2>&1 &
WM_PID=$!
trap 'kill "$WM_PID" 2>/dev/null || true; e2e_cleanup' EXIT
deadline=$((SECONDS + 20))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "openbox did not start"
    nap 0.1
done

start_game --scale 2
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
# Away from where the window manager put it.
PLACED=$(window_place)
xdotool windowmove "$WID" 200 60
deadline=$((SECONDS + 20))
until [ "$(window_place)" != "$PLACED" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the window did not move from $PLACED"
    nap 0.1
done
MOVED=$(window_place)

press_for "display full_screen" F11
WID=$(xdotool search --name "Brellox!!!1" | head -n 1)
xdotool mousemove --window "$WID" 10 10
press_for "display window" F11
WID=$(xdotool search --name "Brellox!!!1" | head -n 1)
expect_place "$MOVED"
echo "placed at $PLACED, moved to $MOVED; after F11 twice at $(window_place)"
quit_at_menu
