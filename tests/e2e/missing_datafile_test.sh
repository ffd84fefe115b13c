#!/usr/bin/env bash
# Each datafile loaded at start-up missing: its error line, the InitGame line, status 1, no intro.
source "$E2E_LIB"

cases=(
    "player/dude.dat|*** ERROR : Couldn't open file 'data//player//dude.dat'! ***"
    "enemys/reddude.dat|*** ERROR : Couldn't open file 'data//enemys//reddude.dat'! ***"
    "enemys/greendude.dat|*** ERROR : Couldn't open file 'data//enemys//greendude.dat'! ***"
    "enemys/yellowdude.dat|*** ERROR : Couldn't open file 'data//enemys//Yellowdude.dat'! ***"
    "enemys/greydude.dat|*** ERROR : Couldn't open file 'data//enemys//greydude.dat'! ***"
    "items/items.dat|*** ERROR : Couldn't open file 'data//items//items.dat'! ***"
    "sfx/music.dat|*** ERROR : Couldn't open file 'data//sfx//music.dat'! ***"
)
start_xvfb
pristine="$E2E_WORK/pristine"
cp -r "$E2E_WORK/data" "$pristine"
for entry in "${cases[@]}"; do
    file=${entry%%|*}
    line=${entry#*|}
    rm -rf "$E2E_WORK/data"
    cp -r "$pristine" "$E2E_WORK/data"
    rm -f "$E2E_WORK/data/log.txt" "$E2E_WORK/data/$file"
    start_game
    wait_exit 20
    rc=$EXIT_STATUS
    [ "$rc" == "1" ] || fail "$file missing: exit status $rc, expected 1"
    tail -n 8 "$E2E_WORK/data/log.txt" >"$E2E_WORK/tail.txt"
    printf '%s\n' "$line" "*** ERROR : Error in InitGame()! Exiting... ***" "*** ERROR : Error in GameMain() ***" \
        "Entering ShutdownAllegro()" "	Backbuffer destroyed" "	Allegro library closed" "Leaving ShutdownAllegro()" "" \
        >"$E2E_WORK/want.txt"
    diff "$E2E_WORK/want.txt" "$E2E_WORK/tail.txt" >&2 || fail "$file missing: wrong end of log"
    grep -q "Entering main game loop" "$E2E_WORK/data/log.txt" && fail "$file missing: the game went on"
    echo "$file missing: status 1 and the expected lines"
done
