#!/usr/bin/env bash
# The editor's view steered with the mouse, in the real program: the first view's hint until a
# key; Control and the wheel down to 1/8, where clicks paint the four corner cells of the 100 x 100
# map and the whole level shows, its edge outlined and the screen beyond it darker; + back to 1x;
# a middle-button drag moves the view by the distance dragged; Control and a drag pick up a
# placed walker, a click drops it, Control+Z brings it back.
source "$E2E_LIB"
source "$(dirname "$0")/editor_helpers.sh"
source "$(dirname "$0")/display_helpers.sh"

EDITOR_BLUE="0,32,196"
OUTSIDE="0,10,64"
EDGE="160,160,200"
WHITE="255,255,255"

# Waits for the view the game reports: view_is X Y ZOOM
view_is() {
    wait_for_event "view $1 $2 $3"
}

# The wheel turned with Control held: zoom out (5) or in (4), one notch at a time, each seen when
# the view it gives is reported; the view events are left to view_is.
control_wheel() {
    local button=$1 count=$2 i
    hold_key Control_L
    for i in $(seq 1 "$count"); do
        mark_events
        xdotool click "$button"
        poll_events "a new view after notch $i" view_since_mark
    done
    let_go_key Control_L
}

view_since_mark() {
    local i
    for ((i = E2E_EVENTS_MARK; i < ${#E2E_EVENT_LINES[@]}; i++)); do
        [[ ${E2E_EVENT_LINES[i]} == "view "* ]] && return 0
    done
    return 1
}

# Whether the 32 x 32 cell at screen ($2, $3) of picture $1 shows the editor's blue alone.
cell_empty() {
    convert "$1" -crop "32x32+$2+$3" +repage "$E2E_WORK/cell.png"
    [ "$(convert "$E2E_WORK/cell.png" -format %k info:)" == "1" ] && [ "$(pixel "$E2E_WORK/cell.png" 0 0)" == "$EDITOR_BLUE" ]
}

# Control held while the left button goes down at ($1, $2) and up at ($3, $4), let go only after the
# release has been seen.
control_drag() {
    point_at "$1" "$2"
    hold_key Control_L
    hold_button 1
    point_at "$3" "$4"
    release_button
    let_go_key Control_L
}

start_game --edit
[ -n "$WID" ] || fail "no window appeared"
wait_for_event "mode edit"
# The window is placed as the editor's first pictures go up; the pointer is moved after that.
wait_frames 10
rest_pointer
FIRST=$(window_shot first)
[ "$(pixel "$FIRST" 320 470)" != "$EDITOR_BLUE" ] || fail "the first view shows no hint line at the bottom"

# A solid cell at the top-left corner: the first key takes the hint away.
press grave
click 5 5
rest_pointer
PAINTED=$(window_shot painted)
[ "$(pixel "$PAINTED" 320 470)" == "$EDITOR_BLUE" ] || fail "the hint stayed after the first key"

# Down to 1/8 about a pointer at the top-left corner: the whole map is 400 x 400 pixels there.
point_at 0 0
skip_events
control_wheel 5 3
view_is 0 0 8
for spot in "397 2" "2 397" "397 397"; do
    # shellcheck disable=SC2086
    click $spot
done
point_at 600 440
wait_frames 3
WHOLE=$(window_shot whole-level)
for corner in "396 0" "0 396" "396 396"; do
    # shellcheck disable=SC2086
    [ "$(pixel "$WHOLE" $corner)" == "$WHITE" ] || fail "no solid cross at the corner cell at $corner"
done
[ "$(pixel "$WHOLE" 400 200)" == "$EDGE" ] || fail "the map's right edge is not outlined"
[ "$(pixel "$WHOLE" 200 400)" == "$EDGE" ] || fail "the map's bottom edge is not outlined"
[ "$(pixel "$WHOLE" 500 300)" == "$OUTSIDE" ] || fail "the screen right of the map is not darker"
[ "$(pixel "$WHOLE" 200 420)" == "$OUTSIDE" ] || fail "the screen below the map is not darker"
[ "$(pixel "$WHOLE" 200 200)" == "$EDITOR_BLUE" ] || fail "the map's inside is not the editor's blue"

# Back to 1x with + about the top-left corner.
point_at 0 0
skip_events
for i in 1 2 3; do
    press equal
done
view_is 0 0 1

# A row of pictures, then a middle-button drag of 96 pixels left and 64 up.
press 1
drag 160 400 256
point_at 400 300
wait_frames 3
BEFORE=$(window_shot before-drag)
skip_events
hold_button 2
point_at 352 268
point_at 304 236
release_button 2
view_is 96 64 1
point_at 600 440
wait_frames 3
AFTER=$(window_shot after-drag)
convert "$BEFORE" -crop 256x32+160+256 +repage "$E2E_WORK/before-part.png"
convert "$AFTER" -crop 256x32+64+192 +repage "$E2E_WORK/after-part.png"
[ "$(differing_pixels "$E2E_WORK/before-part.png" "$E2E_WORK/after-part.png")" == "0" ] ||
    fail "the map did not move with the drag by 96 x 64 pixels"

# A walker placed on the cell at (320, 352) on screen, picked up with Control and moved four cells
# right; undo puts it back.
press e
click 336 368
point_at 600 440
wait_frames 3
PLACED=$(window_shot walker-placed)
cell_empty "$PLACED" 320 352 && fail "no walker was placed"
skip_events
control_drag 336 368 400 368
wait_for_event "edit pick up"
click 464 368
wait_for_event "edit drop"
point_at 600 440
wait_frames 3
MOVED=$(window_shot walker-moved)
cell_empty "$MOVED" 320 352 || fail "the walker is still on its old cell"
cell_empty "$MOVED" 448 352 && fail "the walker is not on the cell it was dropped on"
skip_events
control z
wait_for_event "edit undo"
point_at 600 440
wait_frames 3
UNDONE=$(window_shot walker-undone)
[ "$(differing_pixels "$PLACED" "$UNDONE")" == "0" ] || fail "Control+Z did not bring the walker back"

# The help, for a look at its groups.
press h
rest_pointer
shot help
press h

# The level has unsaved changes: Esc asks, Discard leaves for the menu.
skip_events
press Escape
wait_for_event "dialog open"
wait_frames 2
press d
wait_for_menu
quit_at_menu
echo "editor view: hint, 1/8 shows the whole level, edge and outside, middle drag, pick up and undo"
