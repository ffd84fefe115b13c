#!/usr/bin/env bash
# Two copies of the game in one folder: the first keeps log.txt whole, exactly a clean run's; the
# second, started while the first runs, writes log-2.txt and says so on stderr.
source "$E2E_LIB"
source "$(dirname "$0")/editor_helpers.sh"

start_game
[ -n "$WID" ] || fail "no window for the first copy"
wait_for_menu

# The second copy with an event stream of its own, straight into the editor.
SECOND_EVENTS="$E2E_WORK/events-second.txt"
: >"$SECOND_EVENTS"
(cd "$E2E_WORK" && BRELLOX_EVENTS="$SECOND_EVENTS" exec "$BRELLOX_BIN" --edit >"$E2E_WORK/stdout-second.txt" 2>&1) &
SECOND_PID=$!
trap 'kill -9 "$SECOND_PID" 2>/dev/null || true; e2e_cleanup' EXIT
wait_until 30 grep -q " mode edit$" "$SECOND_EVENTS" || fail "the second copy never reached the editor"
kill -TERM "$SECOND_PID"
second_status=0
wait "$SECOND_PID" || second_status=$?
[ "$second_status" == "0" ] || fail "the second copy ended with status $second_status"
grep -qxF "Another copy of the game is writing data//log.txt: this one writes its log to data//log-2.txt" \
    "$E2E_WORK/stdout-second.txt" || fail "the second copy did not say where its log went"
second_log="$E2E_WORK/data/log-2.txt"
[ "$(head -n 1 "$second_log")" == "Logfile for Brellox" ] || fail "log-2.txt does not start as a log"
grep -qxF $'\tClose requested by signal 15' "$second_log" || fail "log-2.txt lacks the second copy's close"
tail -n 3 "$second_log" | grep -qx "No errors in game detected by log." || fail "log-2.txt did not end as a clean run's"
echo "the second copy wrote log-2.txt and said so"

# The first copy's log: not a line of the second's in it.
xdotool mousemove --window "$WID" 10 10
quit_at_menu
check_log "$BRELLOX_SOURCE_DIR/tests/e2e/expected_clean_log.txt"
echo "the first copy's log.txt is a clean run's, line by line"
