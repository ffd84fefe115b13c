# Shared helpers for end-to-end tests: a private Xvfb, a scratch copy of the data, the real
# windowed program, xdotool input, screenshots and log checks. Source it from a *_test.sh.
set -euo pipefail
# Some tests run the game as an unprivileged player: what they copy and make must be readable to
# it, whatever the umask the tests were started with and the build was made under.
umask 022

: "${BRELLOX_BIN:?}" "${BRELLOX_BUILD_DIR:?}"
E2E_NAME=$(basename "$0" .sh)
source "$(dirname "${BASH_SOURCE[0]}")/../support/scratch_dir.sh"
E2E_WORK=$(scratch_dir "$E2E_NAME")
E2E_SHOTS="$BRELLOX_BUILD_DIR/screenshots"
mkdir -p "$E2E_SHOTS"
cp -r "$BRELLOX_BUILD_DIR/data" "$E2E_WORK/data"
chmod -R go+rX "$E2E_WORK/data"
rm -f "$E2E_WORK/data/log.txt"
# The game's test-only event stream (src/platform/run/test_events.h): one line "<tick> <kind> <detail>"
# per screen reached, mode entered, level started, dialog opened or closed, picture shown, level
# saved, and per logic tick of the frame loop. It is read as it grows, through one descriptor, into
# E2E_EVENT_LINES ("<kind> <detail>", the tick left out); E2E_EVENTS_READ counts the lines already
# waited on.
E2E_EVENTS="$E2E_WORK/events.txt"
export BRELLOX_EVENTS="$E2E_EVENTS"
E2E_EVENTS_READ=0
E2E_EVENTS_FD=""
E2E_EVENT_LINES=()
# A line the game was still writing when last read.
E2E_EVENTS_PARTIAL=""
# Beats so far: a tick of the frame loop (which shows a picture only when it changed), a picture
# of a dialog, or a picture shown outside the frame loop (a fade, a screen). E2E_BEATS[i] is 1 for
# each line that is one. Then the last mode, screen or dialog event, and where the mouse stood when
# the last picture went up ("X Y", empty before the first).
E2E_FRAMES=0
E2E_BEATS=()
E2E_LAST_STATE=""
E2E_POINTER=""
# The keys and buttons the last tick of the frame loop began with ("<buttons' bits> <X key
# names>", empty before the first report), and the ticks ended since that report.
E2E_HELD=""
E2E_HELD_TICKS=0
E2E_INPUT_MARK=0
E2E_EVENTS_MARK=0
# Waits poll many times a second: a read that times out on a pipe nobody writes is a sleep without
# starting a process.
exec {E2E_NAP_FD}<> <(:)
nap() {
    read -r -t "$1" -u "$E2E_NAP_FD" _ || true
}
GAME_PID=""
XVFB_PID=""
WID=""
# Optional words put before the program, e.g. (setpriv --reuid=nobody ...) or (valgrind ...).
E2E_RUN_AS=()

# Ends the game, forcibly when the library's shutdown does not finish (it can hang on a signal).
stop_game() {
    [ -n "$GAME_PID" ] || return 0
    kill "$GAME_PID" 2>/dev/null || true
    local i
    for i in $(seq 1 20); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        nap 0.1
    done
    kill -9 "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}

e2e_cleanup() {
    stop_game
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -f "$E2E_EVENTS" ]; then
        echo "--- game events, frames, ticks and pointers left out (the first $E2E_EVENTS_READ lines waited on) ---" >&2
        grep -Ev " (frame [a-z]+|tick [0-9]+|pointer -?[0-9]+ -?[0-9]+)$" "$E2E_EVENTS" | tail -n 30 >&2
    fi
    if [ -f "$E2E_WORK/data/log.txt" ]; then
        echo "--- run log ---" >&2
        cat "$E2E_WORK/data/log.txt" >&2
    fi
    if [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then
        local status=0
        wait "$GAME_PID" 2>/dev/null || status=$?
        echo "--- the program has ended, with status $status ---" >&2
    elif [ -n "$GAME_PID" ]; then
        echo "--- the program is still running ---" >&2
    fi
    # A sanitizer's report, or anything else the program wrote.
    if [ -s "$E2E_WORK/stdout.txt" ]; then
        echo "--- the program's output ---" >&2
        tail -n 40 "$E2E_WORK/stdout.txt" >&2
    fi
    if [ -n "$XVFB_PID" ] && ! kill -0 "$XVFB_PID" 2>/dev/null; then
        echo "--- the X server $DISPLAY has ended ---" >&2
    fi
    if [ -s "$E2E_WORK/xvfb.log" ]; then
        echo "--- X server output ---" >&2
        tail -n 20 "$E2E_WORK/xvfb.log" >&2
    fi
    exit 1
}

# The display's size; a test may set another before its first start_game or start_xvfb.
E2E_SCREEN=${E2E_SCREEN:-1024x768x24}

start_xvfb() {
    local fifo="$E2E_WORK/displayfd"
    rm -f "$fifo"
    mkfifo "$fifo"
    # No reset when the last client leaves: a game started while the server resets after the
    # previous one ended finds no display and cannot set any mode.
    # No key repeat either: a key held long on a loaded machine must not type its letter twice.
    Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp -noreset -r 3>"$fifo" >>"$E2E_WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local num
    read -r num <"$fifo"
    export DISPLAY=":$num"
}

# Ends this test's Xvfb (to start another of a different size).
stop_xvfb() {
    [ -n "$XVFB_PID" ] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
}

# A fresh event stream for the next start, writable by a game run as another user.
reset_events() {
    : >"$E2E_EVENTS"
    chmod 666 "$E2E_EVENTS"
    [ -z "$E2E_EVENTS_FD" ] || exec {E2E_EVENTS_FD}<&-
    exec {E2E_EVENTS_FD}<"$E2E_EVENTS"
    E2E_EVENT_LINES=()
    E2E_BEATS=()
    E2E_EVENTS_PARTIAL=""
    E2E_EVENTS_READ=0
    E2E_FRAMES=0
    E2E_LAST_STATE=""
    E2E_POINTER=""
    E2E_HELD=""
    E2E_HELD_TICKS=0
}

# Takes in the lines the game has added since the last call.
read_events() {
    if [ -z "$E2E_EVENTS_FD" ]; then
        # A game started without start_game makes the stream itself.
        [ -f "$E2E_EVENTS" ] || return 0
        exec {E2E_EVENTS_FD}<"$E2E_EVENTS"
    fi
    local line
    while IFS= read -r -u "$E2E_EVENTS_FD" line; do
        line=$E2E_EVENTS_PARTIAL$line
        E2E_EVENTS_PARTIAL=""
        line=${line#* }
        E2E_EVENT_LINES+=("$line")
        local beat=0
        case $line in
            "tick "*)
                beat=1
                E2E_HELD_TICKS=$((E2E_HELD_TICKS + 1))
                ;;
            "frame dialog") beat=1 ;;
            "held "*)
                E2E_HELD=${line#held }
                E2E_HELD_TICKS=0
                ;;
            # In the frame loop its ticks are the beats: a picture there follows them.
            "frame "*) beats_outside_frame_loop && beat=1 ;;
            "mode "* | "screen "* | "dialog "*) E2E_LAST_STATE=$line ;;
            "pointer "*) E2E_POINTER=${line#pointer } ;;
        esac
        E2E_BEATS+=("$beat")
        E2E_FRAMES=$((E2E_FRAMES + beat))
    done
    E2E_EVENTS_PARTIAL+=$line
}

# Starts the game in the scratch folder; waits until its window exists and takes the pointer, or
# until a message box holds up start-up (then WID stays empty; see wait_game_window).
# Arguments go to the program; E2E_PROGRAM may name another build of it (the full-screen one).
start_game() {
    [ -n "$XVFB_PID" ] || start_xvfb
    local program=${E2E_PROGRAM:-$BRELLOX_BIN}
    reset_events
    (cd "$E2E_WORK" && exec ${E2E_RUN_AS[@]+"${E2E_RUN_AS[@]}"} "$program" "$@" >"$E2E_WORK/stdout.txt" 2>&1) &
    GAME_PID=$!
    # Up to 30 seconds: a loaded machine can be slow to open the window.
    local deadline=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$deadline" ]; do
        WID=$(xdotool search --name "Brellox!!!1" 2>/dev/null | head -n 1 || true)
        [ -n "$WID" ] && break
        kill -0 "$GAME_PID" 2>/dev/null || break
        xdotool search --class Xmessage >/dev/null 2>&1 && break
        nap 0.1
    done
    [ -n "$WID" ] || return 0
    xdotool mousemove --window "$WID" 10 10 2>/dev/null || true
}

# Whether the game is in its frame loop (play, the editor), where it reads the keys once a tick
# and shows a picture after those that changed it. Not while one of the library's dialogs is open:
# those read every key from the queue, however short.
in_frame_loop() {
    read_events
    ! beats_outside_frame_loop
}

# The same, from the events read so far.
beats_outside_frame_loop() {
    [ "$E2E_LAST_STATE" != "mode game" ] && [ "$E2E_LAST_STATE" != "mode edit" ] &&
        [ "$E2E_LAST_STATE" != "dialog closed" ]
}

# Marks the moment input starts being held, for hold_until_seen.
mark_input() {
    read_events
    E2E_INPUT_MARK=$E2E_FRAMES
}

# Input held since mark_input stays held until the frame loop has seen it, so that a game slowed by
# a busy machine still does: hold_until_seen [INPUT...]. Named (X key names as xdotool takes them,
# button:N for its mouse button N), until a tick has begun with all of it held and ended, and two
# ticks more; unnamed, until the loop has run three ticks since the mark. Elsewhere the screens look
# at once when a key comes; input that leads out of the loop ends the wait too.
hold_until_seen() {
    in_frame_loop || return 0
    if [ "$#" -eq 0 ]; then
        poll_held "three ticks since the input" '[ $((E2E_FRAMES - E2E_INPUT_MARK)) -ge 3 ]'
        return 0
    fi
    poll_held "tick with $* held" 'held_now "$@" && [ "$E2E_HELD_TICKS" -ge 1 ]' "$@"
    in_frame_loop || return 0
    local seen=$E2E_FRAMES
    poll_held "two ticks more with $* held" "[ \$E2E_FRAMES -ge $((seen + 2)) ]"
}

# Input let go stays let go until a tick of the frame loop has begun without any of it: a press of
# the same key or button after it is a new press. seen_released INPUT...
seen_released() {
    # The awaited outcome may have come already; the release must still be seen, or the next
    # press of the key is lost in a stale report.
    local outcome=${E2E_PRESS_OUTCOME:-}
    E2E_PRESS_OUTCOME=""
    poll_held "tick with $* let go" 'held_none "$@"' "$@"
    E2E_PRESS_OUTCOME=$outcome
}

# Whether the last tick of the frame loop began with all the inputs named held (see hold_until_seen).
held_now() {
    local input buttons=${E2E_HELD%% *}
    [ -n "$E2E_HELD" ] || return 1
    for input in "$@"; do
        case $input in
            # The library's bits of xdotool's left, middle and right buttons (1, 2, 3).
            button:1) [ $((buttons & 1)) -ne 0 ] || return 1 ;;
            button:2) [ $((buttons & 4)) -ne 0 ] || return 1 ;;
            button:3) [ $((buttons & 2)) -ne 0 ] || return 1 ;;
            *) [[ " ${E2E_HELD#* } " == *" $input "* ]] || return 1 ;;
        esac
    done
}

# Whether it began with none of them held.
held_none() {
    local input
    [ -n "$E2E_HELD" ] || return 1
    for input in "$@"; do
        held_now "$input" && return 1
    done
    return 0
}

# Whether the event press_for waits for has come since its press: a key that acts at once (F11
# switching the display) may be let go by the library before any tick begins with it held.
outcome_seen() {
    [ -n "${E2E_PRESS_OUTCOME:-}" ] || return 1
    local i pattern="^(${E2E_PRESS_OUTCOME})\$"
    for ((i = E2E_EVENTS_READ; i < ${#E2E_EVENT_LINES[@]}; i++)); do
        [[ ${E2E_EVENT_LINES[i]} =~ $pattern ]] && return 0
    done
    return 1
}

# Polls until the shell condition $2 holds (arguments after it are its "$@") while the frame loop
# runs; returns when the loop has been left or the game has ended, fails naming $1 after 30 s.
poll_held() {
    local what=$1 condition=$2 deadline=$((SECONDS + 30))
    shift 2
    while true; do
        in_frame_loop || return 0
        eval "$condition" && return 0
        outcome_seen && return 0
        [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null && return 0
        [ "$SECONDS" -lt "$deadline" ] || fail "no $what within 30 s (last held: '$E2E_HELD')"
        nap 0.02
    done
}

# Holds a key long enough for the game to see it: press KEY [seconds]. In the frame loop it is
# held at least the seconds given, until seen, and let go until seen let go.
# Where the key goes is told before it goes down: it may close a dialog at once.
press() {
    mark_input
    if in_frame_loop; then
        xdotool keydown "$1"
        [ -z "${2:-}" ] || sleep "$2"
        hold_until_seen "$1"
        xdotool keyup "$1"
        seen_released "$1"
        return 0
    fi
    xdotool keydown "$1"
    sleep "${2:-0.15}"
    xdotool keyup "$1"
    sleep 0.1
}

# A key (a modifier) put down and held until the frame loop has seen it, and let go until seen let
# go: hold_key KEY ... let_go_key KEY.
hold_key() {
    mark_input
    xdotool keydown "$1"
    hold_until_seen "$1"
}

let_go_key() {
    xdotool keyup "$1"
    seen_released "$1"
}

# Waits for the game to exit (at most $1 seconds); sets EXIT_STATUS to its status or "timeout".
# Call it directly, not in $( ), so that the shell that started the game is the one that waits.
wait_exit() {
    local limit=${1:-30} i
    EXIT_STATUS=timeout
    for i in $(seq 1 $((limit * 10))); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            EXIT_STATUS=0
            wait "$GAME_PID" || EXIT_STATUS=$?
            GAME_PID=""
            return 0
        fi
        nap 0.1
    done
}

# Waits until the run log holds a line with the given text (at most $2 seconds).
wait_log() {
    local text=$1 limit=${2:-30} i
    for i in $(seq 1 $((limit * 10))); do
        grep -qF -- "$text" "$E2E_WORK/data/log.txt" 2>/dev/null && return 0
        nap 0.1
    done
    fail "log never showed: $text"
}

# Saves a picture of the whole display as build/screenshots/<test>-<name>.png.
shot() {
    import -window root "$E2E_SHOTS/$E2E_NAME-$1.png"
}

# Compares the run log line by line with an expected file; lines starting "RE:" are regexes.
check_log() {
    local expected=$1 log="$E2E_WORK/data/log.txt"
    local n_expected n_log
    n_expected=$(wc -l <"$expected")
    n_log=$(wc -l <"$log")
    [ "$n_expected" -eq "$n_log" ] || fail "log has $n_log lines, expected $n_expected"
    local i=0 want got
    while IFS= read -r want <&3 && IFS= read -r got <&4; do
        i=$((i + 1))
        if [[ $want == RE:* ]]; then
            [[ $got =~ ^${want#RE:}$ ]] || fail "log line $i: '$got' does not match '${want#RE:}'"
        else
            [ "$got" == "$want" ] || fail "log line $i: '$got', expected '$want'"
        fi
    done 3<"$expected" 4<"$log"
}

# Waits (at most $2 seconds, default 30) for the next event, after those already waited on, whose
# "<kind> <detail>" matches the extended regex $1 as a whole, and sets E2E_EVENT to it; fails on a
# timeout or when the game has ended. Later waits look only past the line it matched.
wait_for_event() {
    try_event "$@" || fail "no event '$1' within ${2:-30} s"
}

# The same, but a timeout only returns 1 (for input whose outcome varies, as in the soak).
try_event() {
    local pattern="^($1)\$" limit=${2:-30} deadline i scanned=$E2E_EVENTS_READ
    deadline=$((SECONDS + limit))
    while true; do
        read_events
        for ((i = scanned; i < ${#E2E_EVENT_LINES[@]}; i++)); do
            if [[ ${E2E_EVENT_LINES[i]} =~ $pattern ]]; then
                E2E_EVENTS_READ=$((i + 1))
                E2E_EVENT=${E2E_EVENT_LINES[i]}
                return 0
            fi
        done
        scanned=${#E2E_EVENT_LINES[@]}
        if [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then
            read_events
            [ "${#E2E_EVENT_LINES[@]}" -gt "$scanned" ] && continue
            fail "the game ended before the event '$1'"
        fi
        [ "$SECONDS" -lt "$deadline" ] || return 1
        nap 0.05
    done
}

# Polls until the shell condition $2 holds, reading the stream before each test; fails naming $1
# after 30 seconds or when the game has ended.
poll_events() {
    local what=$1 condition=$2 deadline=$((SECONDS + 30))
    while read_events; ! eval "$condition"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "no $what within 30 s"
        if [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then
            fail "the game ended before $what"
        fi
        nap 0.02
    done
}

# Waits until $1 more beats (see wait_frames) have passed, leaving the events to later waits.
frames_pass() {
    read_events
    poll_events "$1 more beats" "[ \$E2E_FRAMES -ge $((E2E_FRAMES + $1)) ]"
}

# Moves the pointer to (X, Y) in the window and waits until a picture has gone up with the mouse
# there (a move of the pointer is shown even where nothing else moves), and one tick more since:
# the game has read it at least once (a held button has painted under it). Leaves the events to
# later waits.
point_at() {
    # A window still moving into place (just after the start, without a window manager's say) can
    # take the first move at its old place: the move is made again until the game saw it.
    local deadline=$((SECONDS + 30)) i
    while true; do
        xdotool mousemove --window "$WID" "$1" "$2"
        for i in $(seq 1 25); do
            read_events
            if [ "$E2E_POINTER" == "$1 $2" ]; then
                frames_pass 1
                return 0
            fi
            nap 0.02
        done
        [ "$SECONDS" -lt "$deadline" ] || fail "no picture with the pointer at $1,$2 within 30 s"
        [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null && fail "the game ended before the pointer was at $1,$2"
    done
}

# Waits for $1 more beats of the game: ticks of the frame loop (play and the editor show a picture
# after each that changed it, and none while it stays still), pictures of a fade or a screen, and
# of an open dialog (about one a tick). Later waits look only past the last one.
wait_frames() {
    local count=0 i deadline=$((SECONDS + 30 + $1))
    skip_events
    while true; do
        read_events
        for ((i = E2E_EVENTS_READ; i < ${#E2E_EVENT_LINES[@]}; i++)); do
            count=$((count + E2E_BEATS[i]))
            if [ "$count" -ge "$1" ]; then
                E2E_EVENTS_READ=$((i + 1))
                return 0
            fi
        done
        E2E_EVENTS_READ=${#E2E_EVENT_LINES[@]}
        [ -n "$GAME_PID" ] && ! kill -0 "$GAME_PID" 2>/dev/null && fail "the game ended before $1 beats"
        [ "$SECONDS" -lt "$deadline" ] || fail "no $1 beats in time"
        nap 0.05
    done
}

# From the menu into the editor, by way of play.
menu_to_editor() {
    press_for "mode game" Return
    press_for "mode edit" F6
}

# Marks the stream's end now, for expect_no_event.
mark_events() {
    read_events
    E2E_EVENTS_MARK=${#E2E_EVENT_LINES[@]}
}

# Fails with message $2 when an event matching $1 came after mark_events.
expect_no_event() {
    local i pattern="^($1)\$"
    read_events
    for ((i = E2E_EVENTS_MARK; i < ${#E2E_EVENT_LINES[@]}; i++)); do
        [[ ${E2E_EVENT_LINES[i]} =~ $pattern ]] && fail "$2 (event '${E2E_EVENT_LINES[i]}')"
    done
    return 0
}

# Only events from now on count for the next wait_for_event.
skip_events() {
    read_events
    E2E_EVENTS_READ=${#E2E_EVENT_LINES[@]}
}

# Presses KEY, then waits for the event it leads to: press_for EVENT KEY [seconds held]. Events
# from before the press do not count.
press_for() {
    local event=$1
    shift
    skip_events
    E2E_PRESS_OUTCOME=$event
    press "$@"
    E2E_PRESS_OUTCOME=""
    wait_for_event "$event"
}

# Waits through the intro (about eight seconds, no key skips it) until the main menu takes keys.
wait_for_menu() {
    wait_for_event "screen menu" "${1:-60}"
    wait_for_event "menu_selection [0-9]+"
}

# Esc from play or the editor, and the menu shown again.
back_to_menu() {
    skip_events
    press Escape
    wait_for_menu
}

# From play or the editor back to the menu and its quit entry; then a clean end: status 0 and no
# error in the run log.
quit_from_menu() {
    back_to_menu
    quit_at_menu
}

# The quit entry of the menu on screen now; then the same clean end.
quit_at_menu() {
    press Down
    press Down
    press Return
    wait_exit 20
    [ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS, expected 0"
    grep -q "ERROR" "$E2E_WORK/data/log.txt" && fail "the run log holds an error"
    return 0
}
