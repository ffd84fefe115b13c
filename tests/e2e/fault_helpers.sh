# Helpers for the fault tests: hand-made level files, the library's message box, log tails.
# Source it after $E2E_LIB.

# Writes a 20 by 15 level, three layers: the bottom row is tile type $2 (drawn with picture 1),
# the player starts two rows above it at the left, and a coin lies at the start when $3 is "coin".
write_level() {
    perl -e '
        my ($path, $floor, $coin) = @ARGV;
        my ($w, $h, $layers) = (20, 15, 3);
        my $bytes = pack("l<5 f<4", $w, $h, $layers, 32, 32, 64, 384, 576, 64);
        for my $layer (0 .. $layers - 1) {
            for my $column (0 .. $w - 1) {
                for my $row (0 .. $h - 1) {
                    my $code = 0;
                    $code = ($layer == 0 ? $floor : ($layer == 1 ? 1 : 0)) if $row == $h - 1;
                    $bytes .= pack("l<", $code);
                }
            }
        }
        $bytes .= "\0" x 1400;
        $bytes .= $coin eq "coin" ? pack("C f< f< l<", 1, 64, 384, 2) . ("\0" x 1287) : "\0" x 1300;
        open(my $out, ">", $path) or die "$path: $!";
        binmode $out;
        print $out $bytes;
        close $out or die;
    ' "$1" "$2" "${3:-}"
}

# Waits until the library's message box (an xmessage window) shows; sets MSG_WID.
wait_message_box() {
    local limit=${1:-20} i
    MSG_WID=""
    for i in $(seq 1 $((limit * 10))); do
        MSG_WID=$(xdotool search --class Xmessage 2>/dev/null | head -n 1 || true)
        [ -n "$MSG_WID" ] && return 0
        sleep 0.1
    done
    return 1
}

# Presses the message box's only button (bottom left), then gives the pointer back to the game.
close_message_box() {
    local height
    height=$(xdotool getwindowgeometry --shell "$MSG_WID" | sed -n 's/^HEIGHT=//p')
    xdotool mousemove --window "$MSG_WID" 20 $((height - 14))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    local i
    for i in $(seq 1 50); do
        xdotool search --class Xmessage >/dev/null 2>&1 || break
        sleep 0.1
    done
    xdotool search --class Xmessage >/dev/null 2>&1 && fail "the message box did not close"
    [ -n "$WID" ] && xdotool mousemove --window "$WID" 10 10
    MSG_WID=""
}

# The game is still running.
alive() {
    [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null
}

# Esc to the menu, Down twice to quit, Enter; sets EXIT_STATUS.
quit_from_play() {
    back_to_menu
    press Down
    press Down
    press Return
    wait_exit 20
}

# Starts a game on a level whose floor hurts and whose start holds a coin, and waits through the
# three lost lives to the name entry of the high-score screen (the score is 100 to 300).
play_to_game_over() {
    # A read-only data folder got its level before it was closed.
    if [ -w "$E2E_WORK/data/levels" ]; then
        write_level "$E2E_WORK/data/levels/level001.map" 2 coin
    fi
    skip_events
    press Return
    # Three lost lives take about 13 seconds.
    wait_for_event "screen name_entry" "${GAME_OVER_SECONDS:-60}"
    alive || fail "the game ended before game over"
}

# Types a name into the name entry and confirms it; the table then shows until a key.
enter_name() {
    local letter
    for letter in $(echo "$1" | grep -o .); do
        press "$letter"
    done
    press_for "screen high_scores" Return
}

# From the shown table: Esc, decline to continue (Down, Enter), then quit from the menu.
leave_table_and_quit() {
    press_for "screen continue" Escape
    wait_for_event "menu_selection 0"
    press Down
    wait_for_event "menu_selection 1"
    skip_events
    press Return
    wait_for_menu
    press Down
    press Down
    press Return
    wait_exit 20
}

# Waits for the game's window when start_game could not (a message box held up start-up).
wait_game_window() {
    local i
    for i in $(seq 1 100); do
        WID=$(xdotool search --name "Brellox!!!1" 2>/dev/null | head -n 1 || true)
        [ -n "$WID" ] && break
        sleep 0.1
    done
    [ -n "$WID" ] || fail "no game window"
    xdotool mousemove --window "$WID" 10 10
}

# Holds a modifier while pressing a key: chord Control_L s. In the frame loop each is held until a
# tick has seen it.
chord() {
    if in_frame_loop; then
        hold_key "$1"
        press "$2"
        let_go_key "$1"
        return 0
    fi
    xdotool keydown "$1"
    sleep 0.1
    press "$2" 0.2
    xdotool keyup "$1"
    sleep 0.1
}
