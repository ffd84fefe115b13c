# Helpers for the display tests: window sizes, window and screen pictures, pixels, the close
# button and the shutdown lines of the run log.

window_size() {
    xwininfo -id "$WID" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}

# The window's own picture as build/screenshots/<test>-<name>.png; prints the path.
window_shot() {
    local path="$E2E_SHOTS/$E2E_NAME-$1.png"
    import -window "$WID" "$path"
    echo "$path"
}

screen_shot() {
    local path="$E2E_SHOTS/$E2E_NAME-$1.png"
    import -window root "$path"
    echo "$path"
}

# A shot of a still picture, retaken until it has settled: more than one colour, and the same twice
# running (the library copies a presented picture to the window a moment after it was presented).
# still_shot window|root NAME
still_shot() {
    local path previous="" now i
    for i in $(seq 1 100); do
        if [ "$1" == root ]; then path=$(screen_shot "$2"); else path=$(window_shot "$2"); fi
        now=$(md5sum <"$path")
        [ "$(convert "$path" -format %k info:)" != "1" ] && [ "$now" == "$previous" ] && break
        previous=$now
        nap 0.1
    done
    echo "$path"
}

# The colour of one pixel of a picture: "r,g,b".
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Number of pixels that differ between two pictures of the same size.
differing_pixels() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

# True when every 2x2 block of the picture is one colour: a picture doubled by nearest neighbour.
pixel_doubled() {
    local roundtrip="$E2E_WORK/roundtrip.png"
    convert "$1" -sample 50% -sample 200% "$roundtrip"
    [ "$(differing_pixels "$1" "$roundtrip")" == "0" ]
}

press_close_button() {
    python3 "$BRELLOX_SOURCE_DIR/tests/e2e/close_window.py" "$WID"
}

# Waits for the program to end after a close request and prints how long it took: a hang fails,
# a busy machine only takes longer (the closing time is a figure, not a limit). Then exit status 0,
# the given reason and every shutdown line of a clean run in the log.
expect_clean_close() {
    local reason=$1 asked=$EPOCHREALTIME
    wait_exit 20
    [ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS after '$reason', expected 0"
    echo "closed $(awk -v a="$asked" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }') s after '$reason'"
    local line
    for line in "$reason" $'\tLeaving main game loop' $'\tShutdownGame() successful' 'Leaving GameMain()' \
        'Entering ShutdownAllegro()' $'\tBackbuffer destroyed' 'Leaving ShutdownAllegro()' \
        'No errors in game detected by log.'; do
        grep -qxF -- "$line" "$E2E_WORK/data/log.txt" || fail "the log lacks the line '$line'"
    done
    grep -qF "ERROR" "$E2E_WORK/data/log.txt" && fail "the log holds an error after '$reason'"
    return 0
}
