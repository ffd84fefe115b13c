# Mouse and key gestures of the editor's end-to-end tests; sourced after lib.sh, needs $WID.

# A window just opened (--edit goes straight to the editor) may still be moved into its place, and a
# pointer put in it beforehand lands elsewhere: the pointer is put at (10, 10) again until the game
# reports it there, for at most 30 seconds.
settle_pointer() {
    local deadline=$((SECONDS + 30)) i
    while [ "$SECONDS" -lt "$deadline" ]; do
        xdotool mousemove --window "$WID" 10 10
        for i in $(seq 1 25); do
            read_events
            [ "$E2E_POINTER" == "10 10" ] && return 0
            nap 0.02
        done
    done
    fail "the game never reported the pointer where it was put"
}

# The game window's title, and a wait of up to five seconds for it to read $1.
title() {
    xdotool getwindowname "$WID"
}

expect_title() {
    local i
    for i in $(seq 1 50); do
        [ "$(title)" == "$1" ] && return 0
        nap 0.1
    done
    fail "window title '$(title)', expected '$1'"
}

# Control held, seen by a tick, then a letter pressed under it; Control is let go only after the
# letter, and seen let go.
control() {
    hold_key Control_L
    press "$1"
    let_go_key Control_L
}


# Left button held while the pointer moves from (x1, y) to (x2, y) in steps of 16 pixels, each
# step read by the game before the next.
drag() {
    local x=$1 y=$3
    point_at "$x" "$y"
    hold_button 1
    while [ "$x" -le "$2" ]; do
        point_at "$x" "$y"
        x=$((x + 16))
    done
    release_button
}

click() {
    point_at "$1" "$2"
    hold_button 1
    release_button
}

# Mouse button N (xdotool's numbers) put down where the pointer is and held until the game has read
# it: in the frame loop until a tick has seen it; in a dialog, which reads the mouse as it draws,
# for three of its pictures.
hold_button() {
    mark_input
    if in_frame_loop; then
        xdotool mousedown "$1"
        hold_until_seen "button:$1"
    else
        xdotool mousedown "$1"
        poll_events "three pictures with button $1 down" "[ \$E2E_FRAMES -ge $((E2E_INPUT_MARK + 3)) ]"
    fi
}

# The release read before the pointer moves on: a stroke would go on under it, and a dialog's
# button acts only when let go over it: release_button [N], the left one by default.
release_button() {
    local button=${1:-1}
    if in_frame_loop; then
        xdotool mouseup "$button"
        seen_released "button:$button"
    else
        xdotool mouseup "$button"
        frames_pass 3
    fi
}

# The same resting place of the pointer for the pictures that are compared.
rest_pointer() {
    point_at 600 440
    # ...and pictures drawn since, however slowly the game runs.
    wait_frames 3
}

# The pointer moved over an open dialog, and pictures shown since: rest_dialog_pointer X Y
rest_dialog_pointer() {
    xdotool mousemove --window "$WID" "$1" "$2"
    wait_frames 3
}

# Control and a letter that opens one of the library's dialogs; returns once it takes keys.
open_dialog() {
    skip_events
    control "$1"
    wait_for_event "dialog open"
    wait_frames 2
}


# The editor keeps the camera it finds; scroll to the top-left corner, where a loaded level with
# its start near that corner puts it too. Arrows held until the picture stops changing between
# pictures shown some ticks apart.
scroll_home() {
    local previous="" now i
    mark_input
    xdotool keydown Left Up
    hold_until_seen Left Up
    for i in $(seq 1 40); do
        wait_frames 15
        now=$(import -window root rgb:- | md5sum)
        [ "$now" == "$previous" ] && break
        previous=$now
    done
    xdotool keyup Left Up
    seen_released Left Up
}

# The save selector opens with the edited file's name filled in: erase it (its length in
# characters) before typing another name. The dialog reads the key queue, so quick presses reach
# it, and a key never held down cannot repeat on a slow machine.
erase_name() {
    local i
    for i in $(seq 1 "$1"); do
        xdotool key BackSpace
        sleep 0.05
    done
    sleep 0.1
}

# Polls a command until it succeeds, for at most $1 seconds: wait_until SECONDS COMMAND...
# For what only the X server can tell (another program's window); returns 1 on a timeout.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        nap 0.1
    done
}
