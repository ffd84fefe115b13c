#!/usr/bin/env bash
# The three datafiles loaded after start-up, each missing: tiles.dat leaves the map without
# pictures and the game goes on; interface.dat ends the run when a game starts; menus.dat makes
# the screens return at once and the program end after the main menu.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

start_xvfb
pristine="$E2E_WORK/pristine"
cp -r "$E2E_WORK/data" "$pristine"
fresh_data_without() {
    rm -rf "$E2E_WORK/data"
    cp -r "$pristine" "$E2E_WORK/data"
    rm -f "$E2E_WORK/data/log.txt" "$E2E_WORK/data/$1"
}
log_tail() {
    tail -n "$1" "$E2E_WORK/data/log.txt"
}
SHUTDOWN_LINES=("Entering ShutdownAllegro()" "	Backbuffer destroyed" "	Allegro library closed" "Leaving ShutdownAllegro()" "")

# tiles.dat: play and the editor run on a map drawn without tile pictures; a clean end.
fresh_data_without levels/tiles.dat
write_level "$E2E_WORK/data/levels/level001.map" 1
start_game
[ -n "$WID" ] || fail "tiles.dat missing: no window"
wait_for_menu
press_for "mode game" Return
shot no-tiles-play
alive || fail "tiles.dat missing: the game ended in play"
press_for "mode edit" F6
wait_frames 2
shot no-tiles-editor
alive || fail "tiles.dat missing: the game ended in the editor"
quit_from_play
[ "$EXIT_STATUS" == "0" ] || fail "tiles.dat missing: exit status $EXIT_STATUS, expected 0"
grep -q ERROR "$E2E_WORK/data/log.txt" && fail "tiles.dat missing: the log holds an error"
grep -q "No errors in game detected by log." "$E2E_WORK/data/log.txt" || fail "tiles.dat missing: no clean end"
echo "tiles.dat missing: played and edited without pictures, clean end"

# interface.dat: the intro and menu run; starting a game ends the run with status 1.
fresh_data_without misc/interface.dat
start_game
wait_for_menu
alive || fail "interface.dat missing: the program ended before the menu"
press Return
wait_exit 20
[ "$EXIT_STATUS" == "1" ] || fail "interface.dat missing: exit status $EXIT_STATUS, expected 1"
printf '%s\n' "*** ERROR : Couldn't load 'data/interface.dat'! ***" \
    "*** ERROR : Error in DoGameInit()!  Exiting... ***" "*** ERROR : Error in GameLogicLoop()! Exiting...***" \
    "*** ERROR : Error in GameMain() ***" "${SHUTDOWN_LINES[@]}" >"$E2E_WORK/want.txt"
log_tail 9 | diff "$E2E_WORK/want.txt" - >&2 || fail "interface.dat missing: wrong end of log"
echo "interface.dat missing: error lines and status 1 on starting a game"

# menus.dat: no intro, no menu; the program ends by itself, cleanly, within seconds.
fresh_data_without misc/menus.dat
start_game
wait_exit 15
[ "$EXIT_STATUS" == "0" ] || fail "menus.dat missing: exit status $EXIT_STATUS, expected 0"
printf '%s\n' "	InitGame() successful" "	Entering main game loop" "	Leaving main game loop" \
    "	ShutdownGame() successful" "Leaving GameMain()" "" "${SHUTDOWN_LINES[@]}" \
    "No errors in game detected by log." >"$E2E_WORK/want.txt"
log_tail 14 | head -n 12 | diff "$E2E_WORK/want.txt" - >&2 || fail "menus.dat missing: wrong log"
echo "menus.dat missing: screens skipped, the program ended after the main menu with status 0"
