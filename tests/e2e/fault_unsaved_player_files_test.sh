#!/usr/bin/env bash
# Saves that fail are said: with a folder where settings.ini goes, a volume changed in Options is
# said not to be saved, on the menu the player comes back to and in the log; with a folder where
# progress.ini goes, so is the progress of a game started, over play. The run then ends with its
# errors counted, not with "No errors".
source "$E2E_LIB"
source "$BRELLOX_SOURCE_DIR/tests/e2e/display_helpers.sh"

NOTICE_GOLD="#FFDC5A"

# Pixels of the notice's gold in the bottom rows of a window picture.
notice_pixels() {
    convert "$1" -crop 640x40+0+440 +repage txt:- | grep -c "$NOTICE_GOLD" || true
}

# The end of the run's log, after the quit entry of the menu.
quit_and_expect_errors() {
    press Down
    press Down
    press Return
    wait_exit 20
    [ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS, expected 0"
    grep -qxF "No errors in game detected by log." "$E2E_WORK/data/log.txt" &&
        fail "the log ends with 'No errors' after a save that failed"
    grep -qE "^[0-9]+ errors? in game detected by log\.$" "$E2E_WORK/data/log.txt" ||
        fail "the log's end does not count the errors"
}

mkdir "$E2E_WORK/data/settings.ini"
printf 'controls_shown = 1\nreached = 1\n' >"$E2E_WORK/data/progress.ini"
start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
BEFORE=$(window_shot menu-before)
[ "$(notice_pixels "$BEFORE")" == "0" ] || fail "the menu shows a notice before anything failed"
press_for "screen options" o
wait_for_event "options_selection 0"
for row in $(seq 1 8); do
    press_for "options_selection $row" Down
done
press_for "options_selection 8" Left
skip_events
press Escape
wait_for_menu
wait_log "*** ERROR : Settings file 'data//settings.ini' not saved: settings.ini is a folder ***"
AFTER=$(window_shot menu-after-options)
[ "$(notice_pixels "$AFTER")" != "0" ] || fail "the menu does not say the settings were not saved"
quit_and_expect_errors

rmdir "$E2E_WORK/data/settings.ini"
rm "$E2E_WORK/data/progress.ini"
mkdir "$E2E_WORK/data/progress.ini"
rm -f "$E2E_WORK/data/log.txt"
start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
press_for "mode game" Return
wait_log "*** ERROR : Progress file 'data//progress.ini' not saved: progress.ini is a folder ***"
frames_pass 2
PLAY=$(window_shot play-after-failed-save)
[ "$(notice_pixels "$PLAY")" != "0" ] || fail "play does not say the progress was not saved"
back_to_menu
quit_and_expect_errors
echo "failed saves of settings and progress said on screen and in the log, and counted at its end"
