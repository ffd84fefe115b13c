#!/usr/bin/env bash
# data/ read-only, the program run as a user that cannot write it (root ignores permissions):
# start-up shows "Couldn't open logfile!" once and goes on without a log; a new high score is
# shown but not stored, and the old table stays whole; an editor save shows "Error saving map
# file!" and the editor goes on; the run still ends with status 0.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

data="$E2E_WORK/data"
printf '%s\n' "Kestrel 90 3" "Moss 80 2" "Pip 70 2" "Juniper 60 1" "Tamsin 50 1" "Otto 40 1" "Wren 30 1" \
    "Bo 20 1" "Nix 10 1" "Ada 5 1" >"$data/misc/highscores.dat"
cp "$data/misc/highscores.dat" "$E2E_WORK/table-before.txt"
write_level "$data/levels/level001.map" 2 coin
ls -R "$data" >"$E2E_WORK/files-before.txt"

chmod 755 "$E2E_WORK"
chmod -R a-w "$data"
restore_permissions() {
    chmod -R u+w "$data" 2>/dev/null || true
    e2e_cleanup
}
trap restore_permissions EXIT
if [ "$(id -u)" -eq 0 ]; then
    E2E_RUN_AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    # The build folder may lie where that user cannot reach; the program needs only its libraries.
    cp "$BRELLOX_BIN" "$E2E_WORK/brellox-windowed"
    chmod 755 "$E2E_WORK/brellox-windowed"
    BRELLOX_BIN="$E2E_WORK/brellox-windowed"
fi

start_xvfb
start_game
wait_message_box 20 || fail "no message box about the log"
shot log-message
close_message_box
wait_game_window
wait_for_menu
alive || fail "the program ended after the log message"

# A new high score: shown, highlighted, not stored.
play_to_game_over
enter_name ro
shot table-not-stored
cmp -s "$data/misc/highscores.dat" "$E2E_WORK/table-before.txt" || fail "the old table was changed"
press_for "screen continue" Escape
wait_for_event "menu_selection 0"
press Down
wait_for_event "menu_selection 1"
skip_events
press Return
wait_for_menu

# The editor: Ctrl+S, a new file name in the selector, the error box, and the editor goes on.
menu_to_editor
skip_events
chord Control_L s
wait_for_event "dialog open"
wait_frames 2
shot selector
for k in n e w period m a p; do press "$k"; done
press Return
wait_message_box 10 || fail "no message box after the failed save"
shot save-message
close_message_box
wait_frames 10
alive || fail "the editor did not go on after the failed save"
press_for "mode game" F5
shot play-after-editor
alive || fail "play did not start after the editor"
quit_from_play

[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS, expected 0"
[ -e "$data/log.txt" ] && fail "a log was written into the read-only folder"
cmp -s "$data/misc/highscores.dat" "$E2E_WORK/table-before.txt" || fail "the old table was changed"
ls -R "$data" | diff "$E2E_WORK/files-before.txt" - >&2 || fail "files appeared or vanished in data/"
echo "read-only data: log message once, score not stored with the old table whole, editor save refused, status 0"
