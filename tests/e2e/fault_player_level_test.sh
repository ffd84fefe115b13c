#!/usr/bin/env bash
# An installed game (programs beside ../share/brellox) whose player has a damaged level001.map in
# their own levels folder: the game says so once, naming the file, plays the shipped level and
# ends cleanly.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

PREFIX="$E2E_WORK/prefix"
PLAYER_HOME="$E2E_WORK/home"
LEVELS="$PLAYER_HOME/share/brellox/levels"
mkdir -p "$PREFIX/bin" "$PREFIX/share/brellox" "$LEVELS"
cp "$BRELLOX_BIN" "$PREFIX/bin/brellox-windowed"
cp -r "$E2E_WORK/data" "$PREFIX/share/brellox/data"
write_level "$E2E_WORK/good.map" 1
head -c 2000 "$E2E_WORK/good.map" >"$LEVELS/level001.map"

LOG="$PLAYER_HOME/state/brellox/log.txt"
# Started from a folder without data, so that the installed data and the player's folders are used.
mkdir -p "$E2E_WORK/elsewhere"
start_xvfb
(cd "$E2E_WORK/elsewhere" && exec env HOME="$PLAYER_HOME" XDG_STATE_HOME="$PLAYER_HOME/state" \
    XDG_DATA_HOME="$PLAYER_HOME/share" "$PREFIX/bin/brellox-windowed" >"$E2E_WORK/stdout.txt" 2>&1) &
GAME_PID=$!
wait_game_window
wait_for_menu
press Return
wait_message_box 20 || fail "no message about the damaged level"
shot damaged-level-message
WID_SAVED=$WID
close_message_box
WID=$WID_SAVED
wait_for_event "mode game"
wait_frames 30
alive || fail "the game ended: $(cat "$LOG")"
grep -qF "The player's own $LEVELS/level001.map could not be read; the shipped level is played instead" "$LOG" ||
    fail "no log line for the damaged level: $(cat "$LOG")"
shot shipped-level
quit_from_play
[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS, expected 0: $(cat "$LOG")"
echo "damaged player level: named once, the shipped level played, status 0"
