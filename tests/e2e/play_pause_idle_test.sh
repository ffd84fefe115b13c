#!/usr/bin/env bash
# A paused game rests: over five seconds of ticks it shows no new frame and its picture stays the
# same; with Right held, P resumes at once: the tick after the one that resumes moves the figure.
source "$E2E_LIB"
source "$BRELLOX_SOURCE_DIR/tests/e2e/display_helpers.sh"

# The figure's place read from the running game: "<ticks done> <x>".
figure() {
    python3 - "$BRELLOX_SOURCE_DIR/tests/e2e" "$GAME_PID" "$BRELLOX_BIN" <<'EOF'
import sys
sys.path.insert(0, sys.argv[1])
from route_driver import Game
ticks, x, _ = Game(int(sys.argv[2]), sys.argv[3]).place()
print(ticks, x)
EOF
}

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press_for "mode game" Return
# Past the level's opening fade.
wait_frames 45
press_for "pause on" p
wait_frames 2
BEFORE=$(window_shot paused-before)
mark_events
# Five seconds of the game's own ticks.
wait_frames 150
AFTER=$(window_shot paused-after)
expect_no_event "frame shown" "a frame was shown while the paused game stood still"
[ "$(differing_pixels "$BEFORE" "$AFTER")" == "0" ] || fail "the paused picture changed over five seconds"
read -r _ paused_x < <(figure)

hold_key Right
skip_events
xdotool keydown p
wait_for_event "pause off"
xdotool keyup p
# The resuming tick itself stands still; the one after it walks.
wait_for_event "tick [0-9]+"
resumed_at=${E2E_EVENT#tick }
wait_for_event "tick $((resumed_at + 1))"
read -r ticks x < <(figure)
xdotool keyup Right
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > float(sys.argv[2]) else 1)" "$x" "$paused_x" ||
    fail "the figure stood at $x (paused at $paused_x) $((ticks - resumed_at)) ticks after P resumed"
echo "paused for 150 ticks with no frame shown; the figure walked from $paused_x to $x" \
    "$((ticks - resumed_at)) ticks after the resuming one"
quit_from_menu
