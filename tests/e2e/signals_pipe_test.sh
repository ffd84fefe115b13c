#!/usr/bin/env bash
# The event stream as a FIFO whose reader goes away: each write then fails with EPIPE, and the
# game goes on instead of dying of SIGPIPE. The menu still answers, and its quit entry ends the
# run cleanly.
source "$E2E_LIB"

fifo="$E2E_WORK/events.fifo"
mkfifo "$fifo"
export BRELLOX_EVENTS="$fifo"
# The reader copies the stream into the file the waits read. Held open here until the reader has
# it, so that its open does not wait for the game.
exec {held}<>"$fifo"
cat "$fifo" >>"$E2E_EVENTS" &
READER=$!
trap 'kill "$READER" 2>/dev/null || true; e2e_cleanup' EXIT
exec {held}>&-

start_game
[ -n "$WID" ] || fail "no window"
wait_for_menu
kill "$READER"
wait "$READER" 2>/dev/null || true
shot menu

# Each press moves the selection and writes its event to a FIFO nobody reads.
press Down
press Down
press Return
wait_exit 20
[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS with the stream's reader gone, expected 0"
grep -qF "ERROR" "$E2E_WORK/data/log.txt" && fail "the log holds an error"
tail -n 3 "$E2E_WORK/data/log.txt" | grep -qx "No errors in game detected by log." ||
    fail "the log did not end as a clean run's"
echo "the event stream's reader went away: writes failed, the game went on and quit cleanly"
