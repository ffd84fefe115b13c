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

# Puts the whole copy of a datafile back.
restore() {
    cp "$pristine/$1" "$E2E_WORK/data/$1"
}

# Runs the program to its end without looking for its window: these runs end by themselves within
# a second; sets EXIT_STATUS.
run_to_exit() {
    EXIT_STATUS=0
    (cd "$E2E_WORK" && exec timeout 30 "$BRELLOX_BIN" >"$E2E_WORK/stdout.txt" 2>&1) || EXIT_STATUS=$?
}

start_xvfb

# The seven of start-up, and menus.dat: short runs that end by themselves.
for file in "${files[@]:0:8}"; do
    for kind in cut changed swapped; do
        damage "$kind" "$file"
        run_to_exit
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
        restore "$file"
    done
    echo "$file cut, changed, swapped: taken as missing"
done

# interface.dat: through the intro and menu; starting a game ends the run as a missing one does.
# Its three runs wait through the intro beside the tiles run, each on a display of its own.
side_pids=()
side_xvfbs=()
side_cleanup() {
    local pid
    for pid in ${side_pids[@]+"${side_pids[@]}"} ${side_xvfbs[@]+"${side_xvfbs[@]}"}; do
        kill "$pid" 2>/dev/null || true
    done
    e2e_cleanup
}
trap side_cleanup EXIT
# start_side_game KIND: a copy of the data with interface.dat damaged, its own Xvfb and game.
start_side_game() {
    local kind=$1 dir="$E2E_WORK/side-$1-run" fifo="$E2E_WORK/side-$1.fd" num
    mkdir "$dir"
    cp -r "$pristine" "$dir/data"
    damage "$kind" misc/interface.dat
    cp "$E2E_WORK/data/misc/interface.dat" "$dir/data/misc/interface.dat"
    restore misc/interface.dat
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    side_xvfbs+=($!)
    read -r num <"$fifo"
    (cd "$dir" && DISPLAY=":$num" BRELLOX_EVENTS="$dir/events.txt" exec "$BRELLOX_BIN" >stdout.txt 2>&1) &
    side_pids+=($!)
    side_displays+=(":$num")
}
# finish_side_game INDEX KIND: Enter in the menu, then the run's end and log.
finish_side_game() {
    local i=$1 kind=$2 pid=${side_pids[$1]} wid n status=timeout log="$E2E_WORK/side-$2-run/data/log.txt"
    for n in $(seq 1 600); do
        grep -q " screen menu$" "$E2E_WORK/side-$kind-run/events.txt" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null || fail "interface.dat $kind: the program ended before the menu"
    wid=$(DISPLAY=${side_displays[$i]} xdotool search --name "Brellox!!!1" | head -n 1)
    DISPLAY=${side_displays[$i]} xdotool mousemove --window "$wid" 10 10 keydown Return sleep 0.15 keyup Return
    for n in $(seq 1 200); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            break
        fi
        sleep 0.1
    done
    [ "$status" == "1" ] || fail "interface.dat $kind: exit status $status, expected 1"
    printf '%s\n' "*** ERROR : Couldn't load 'data/interface.dat'! ***" \
        "*** ERROR : Error in DoGameInit()!  Exiting... ***" "*** ERROR : Error in GameLogicLoop()! Exiting...***" \
        "*** ERROR : Error in GameMain() ***" "${SHUTDOWN_LINES[@]}" >"$E2E_WORK/want.txt"
    tail -n 9 "$log" | diff "$E2E_WORK/want.txt" - >&2 || fail "interface.dat $kind: not the log of a missing file"
}
side_displays=()
side_kinds=(cut changed swapped)
for kind in "${side_kinds[@]}"; do
    start_side_game "$kind"
done

# tiles.dat: one run, a game started on each damaged copy in turn, played without pictures.
write_level "$E2E_WORK/data/levels/level001.map" 1
damage cut levels/tiles.dat
start_game
wait_for_menu
for kind in cut changed swapped; do
    damage "$kind" levels/tiles.dat
    press_for "mode game" Return
    shot "tiles-$kind"
    alive || fail "tiles.dat $kind: the game ended in play"
    back_to_menu
done
press Down
press Down
press Return
wait_exit 20
[ "$EXIT_STATUS" == "0" ] || fail "tiles.dat: exit status $EXIT_STATUS, expected 0"
grep -q ERROR "$E2E_WORK/data/log.txt" && fail "tiles.dat: the log holds an error"
grep -q "No errors in game detected by log." "$E2E_WORK/data/log.txt" || fail "tiles.dat: no clean end"
echo "levels/tiles.dat cut, changed, swapped: play without pictures, clean end"

for i in "${!side_kinds[@]}"; do
    finish_side_game "$i" "${side_kinds[$i]}"
done
echo "misc/interface.dat cut, changed, swapped: taken as missing"
