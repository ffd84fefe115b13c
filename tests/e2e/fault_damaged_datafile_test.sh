#!/usr/bin/env bash
# Every datafile cut in half, with bytes changed, and swapped for another datafile: each takes the
# path of a missing one. The seven of start-up end the run before the intro with their error line
# and status 1; menus.dat skips the screens and the program ends by itself with status 0;
# interface.dat ends the run when a game starts; tiles.dat leaves play without pictures (all three
# damages in one run: the game reads it anew at every start) and the run ends cleanly.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

files=(player/dude.dat enemys/reddude.dat enemys/greendude.dat enemys/yellowdude.dat enemys/greydude.dat
    items/items.dat sfx/music.dat misc/menus.dat misc/interface.dat levels/tiles.dat)
declare -A error_line=(
    [player/dude.dat]="*** ERROR : Couldn't open file 'data//player//dude.dat'! ***"
    [enemys/reddude.dat]="*** ERROR : Couldn't open file 'data//enemys//reddude.dat'! ***"
    [enemys/greendude.dat]="*** ERROR : Couldn't open file 'data//enemys//greendude.dat'! ***"
    [enemys/yellowdude.dat]="*** ERROR : Couldn't open file 'data//enemys//Yellowdude.dat'! ***"
    [enemys/greydude.dat]="*** ERROR : Couldn't open file 'data//enemys//greydude.dat'! ***"
    [items/items.dat]="*** ERROR : Couldn't open file 'data//items//items.dat'! ***"
    [sfx/music.dat]="*** ERROR : Couldn't open file 'data//sfx//music.dat'! ***"
)
SHUTDOWN_LINES=("Entering ShutdownAllegro()" "	Backbuffer destroyed" "	Allegro library closed" "Leaving ShutdownAllegro()" "")

pristine="$E2E_WORK/pristine"
cp -r "$E2E_WORK/data" "$pristine"

# damage KIND FILE: writes the damaged copy of data/FILE (from the pristine data) in place.
damage() {
    local kind=$1 file=$2 target="$E2E_WORK/data/$2" size i other
    size=$(stat -c %s "$pristine/$file")
    case $kind in
    cut) head -c $((size / 2)) "$pristine/$file" >"$target" ;;
    changed) cp "$pristine/$file" "$target"
        printf 'DAMAGED!' | dd of="$target" bs=1 seek=$((size / 2)) conv=notrunc status=none ;;
    swapped)
        # The next datafile of the list stands in its place.
        for i in "${!files[@]}"; do
            [ "${files[$i]}" == "$file" ] && other=${files[$(((i + 1) % ${#files[@]}))]}
        done
        cp "$pristine/$other" "$target" ;;
    esac
    cmp -s "$pristine/$file" "$target" && fail "$file $kind: the copy is not damaged"
    return 0
}

fresh_data() {
    rm -rf "$E2E_WORK/data"
    cp -r "$pristine" "$E2E_WORK/data"
}

start_xvfb

# The seven of start-up, and menus.dat: short runs that end by themselves.
for file in "${files[@]:0:8}"; do
    for kind in cut changed swapped; do
        fresh_data
        damage "$kind" "$file"
        start_game
        wait_exit 20
        if [ "$file" == misc/menus.dat ]; then
            [ "$EXIT_STATUS" == "0" ] || fail "$file $kind: exit status $EXIT_STATUS, expected 0"
            printf '%s\n' "	InitGame() successful" "	Entering main game loop" "	Leaving main game loop" \
                "	ShutdownGame() successful" "Leaving GameMain()" "" "${SHUTDOWN_LINES[@]}" \
                "No errors in game detected by log." >"$E2E_WORK/want.txt"
            tail -n 14 "$E2E_WORK/data/log.txt" | head -n 12 | diff "$E2E_WORK/want.txt" - >&2 ||
                fail "$file $kind: not the log of a missing menus.dat"
        else
            [ "$EXIT_STATUS" == "1" ] || fail "$file $kind: exit status $EXIT_STATUS, expected 1"
            printf '%s\n' "${error_line[$file]}" "*** ERROR : Error in InitGame()! Exiting... ***" \
                "*** ERROR : Error in GameMain() ***" "${SHUTDOWN_LINES[@]}" >"$E2E_WORK/want.txt"
            tail -n 8 "$E2E_WORK/data/log.txt" | diff "$E2E_WORK/want.txt" - >&2 ||
                fail "$file $kind: not the log of a missing file"
            grep -q "Entering main game loop" "$E2E_WORK/data/log.txt" && fail "$file $kind: the game went on"
        fi
    done
    echo "$file cut, changed, swapped: taken as missing"
done

# interface.dat: through the intro and menu; starting a game ends the run as a missing one does.
for kind in cut changed swapped; do
    fresh_data
    damage "$kind" misc/interface.dat
    start_game
    wait_for_menu
    alive || fail "interface.dat $kind: the program ended before the menu"
    press Return
    wait_exit 20
    [ "$EXIT_STATUS" == "1" ] || fail "interface.dat $kind: exit status $EXIT_STATUS, expected 1"
    printf '%s\n' "*** ERROR : Couldn't load 'data/interface.dat'! ***" \
        "*** ERROR : Error in DoGameInit()!  Exiting... ***" "*** ERROR : Error in GameLogicLoop()! Exiting...***" \
        "*** ERROR : Error in GameMain() ***" "${SHUTDOWN_LINES[@]}" >"$E2E_WORK/want.txt"
    tail -n 9 "$E2E_WORK/data/log.txt" | diff "$E2E_WORK/want.txt" - >&2 ||
        fail "interface.dat $kind: not the log of a missing file"
done
echo "misc/interface.dat cut, changed, swapped: taken as missing"

# tiles.dat: one run, a game started on each damaged copy in turn, played without pictures.
fresh_data
write_level "$E2E_WORK/data/levels/level001.map" 1
damage cut levels/tiles.dat
start_game
wait_for_menu
for kind in cut changed swapped; do
    damage "$kind" levels/tiles.dat
    press Return
    sleep 2
    shot "tiles-$kind"
    alive || fail "tiles.dat $kind: the game ended in play"
    press Escape
    sleep 1.5
done
press Down
press Down
press Return
wait_exit 20
[ "$EXIT_STATUS" == "0" ] || fail "tiles.dat: exit status $EXIT_STATUS, expected 0"
grep -q ERROR "$E2E_WORK/data/log.txt" && fail "tiles.dat: the log holds an error"
grep -q "No errors in game detected by log." "$E2E_WORK/data/log.txt" || fail "tiles.dat: no clean end"
echo "levels/tiles.dat cut, changed, swapped: play without pictures, clean end"
