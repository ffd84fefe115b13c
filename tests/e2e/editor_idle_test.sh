#!/usr/bin/env bash
# The editor rests too: with no input and nothing moving it shows no new frame, while a
# selection's dashes go on marching by themselves.
source "$E2E_LIB"
source "$BRELLOX_SOURCE_DIR/tests/e2e/editor_helpers.sh"
source "$BRELLOX_SOURCE_DIR/tests/e2e/display_helpers.sh"

# Frames shown since mark_events.
frames_since_mark() {
    local i count=0
    read_events
    for ((i = E2E_EVENTS_MARK; i < ${#E2E_EVENT_LINES[@]}; i++)); do
        [ "${E2E_EVENT_LINES[i]}" == "frame shown" ] && count=$((count + 1))
    done
    echo "$count"
}

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
menu_to_editor
rest_pointer
STILL_1=$(window_shot still-1)
mark_events
# Two seconds of ticks without input.
wait_frames 60
STILL_2=$(window_shot still-2)
expect_no_event "frame shown" "the editor showed frames with no input and nothing moving"
[ "$(differing_pixels "$STILL_1" "$STILL_2")" == "0" ] || fail "the still editor's picture changed"

# A selection: its frame's dashes move on every frame, with no input.
hold_key Shift_L
drag 100 196 150
let_go_key Shift_L
rest_pointer
mark_events
wait_frames 30
shown=$(frames_since_mark)
[ "$shown" -ge 20 ] || fail "only $shown frames in 30 ticks while the selection's dashes march"
ANTS_1=$(window_shot ants-1)
wait_frames 3
ANTS_2=$(window_shot ants-2)
[ "$(differing_pixels "$ANTS_1" "$ANTS_2")" != "0" ] || fail "the selection's dashes stood still"

# Another window takes the focus: the dashes stop and nothing is shown; back in the window they
# march again.
xmessage -geometry +600+600 "elsewhere" >/dev/null 2>&1 &
OTHER_PID=$!
other=""
for _ in $(seq 1 100); do
    other=$(xdotool search --class Xmessage 2>/dev/null | head -n 1 || true)
    [ -n "$other" ] && break
    nap 0.05
done
[ -n "$other" ] || fail "no other window to take the focus"
xdotool windowfocus --sync "$other"
wait_frames 5
mark_events
wait_frames 60
unfocused=$(frames_since_mark)
[ "$unfocused" -le 1 ] || fail "$unfocused frames in 60 ticks without the focus"
xdotool windowfocus --sync "$WID"
kill "$OTHER_PID" 2>/dev/null || true
wait_frames 5
mark_events
wait_frames 30
refocused=$(frames_since_mark)
[ "$refocused" -ge 20 ] || fail "only $refocused frames in 30 ticks after the focus came back"
echo "no frame in 60 still ticks; $shown frames in 30 ticks with a selection, $unfocused without" \
    "the focus, $refocused with it again"
press_for "mode game" F5
quit_from_menu
