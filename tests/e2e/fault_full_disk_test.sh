#!/usr/bin/env bash
# Saves on a full disk are said. A new high score: the table shows it, a notice under the table
# says why it was not kept, and the log has the error. The editor's unsaved level on SIGTERM: the
# log and stderr say it could not be written. Either run's log then ends with its count of errors,
# not "No errors". Each game runs with its folder on a full tmpfs of its own (root only).
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"
source "$(dirname "$0")/editor_helpers.sh"

if [ "$(id -u)" != 0 ] || ! unshare -m --propagation private true 2>/dev/null; then
    echo "skipped: a full folder needs root and mount namespaces"
    exit 0
fi
full_folder() {
    E2E_RUN_AS=(unshare -m --propagation private bash "$(dirname "$0")/in_full_folder.sh" "$E2E_WORK/data/$1")
}

# The high-score table on a full disk, with scores low enough for any game to enter.
for row in 1 2 3 4 5 6 7 8 9 10; do echo "low$row $((11 - row)) 1"; done >"$E2E_WORK/data/misc/highscores.dat"
table_before=$(cat "$E2E_WORK/data/misc/highscores.dat")
full_folder misc
start_game
[ -n "$WID" ] || fail "no window"
wait_for_menu
play_to_game_over
enter_name full
shot notice
leave_table_and_quit
[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS, expected 0"
grep -qxF "*** ERROR : High score not saved: No space left on device ***" "$E2E_WORK/data/log.txt" ||
    fail "the log does not say the high score was not saved"
tail -n 3 "$E2E_WORK/data/log.txt" | grep -qx "1 error in game detected by log." ||
    fail "the log's end does not count the failed save"
[ "$(cat "$E2E_WORK/data/misc/highscores.dat")" == "$table_before" ] || fail "the table changed"
echo "a high score on a full disk: shown, said on screen and in the log, the old table whole"

# The editor's unsaved level on SIGTERM.
rm -f "$E2E_WORK/data/log.txt"
full_folder levels
start_game --edit
[ -n "$WID" ] || fail "no window for the editor"
wait_for_event "mode edit"
settle_pointer
drag 64 200 120
expect_title "untitled * - Brellox!!!1"
pid=$GAME_PID
kill -TERM "$GAME_PID"
wait_exit 20
[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS after SIGTERM, expected 0"
said="The unsaved level could not be written to 'data/levels/.recovery-$pid.map': No space left on device"
grep -qxF "*** ERROR : $said ***" "$E2E_WORK/data/log.txt" || fail "the log does not say the level was lost"
grep -qxF "$said" "$E2E_WORK/stdout.txt" || fail "stderr does not say the level was lost"
grep -qF "Unsaved level written" "$E2E_WORK/data/log.txt" && fail "the log claims the level was written"
tail -n 3 "$E2E_WORK/data/log.txt" | grep -qx "1 error in game detected by log." ||
    fail "the log's end does not count the lost level"
echo "the editor's unsaved level on a full disk at SIGTERM: said in the log and on stderr"
