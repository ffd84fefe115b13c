#!/usr/bin/env bash
# Level packs from the command line, with no display: a pack of two shipped levels made from a
# folder, one proven by the route search and one by its fast run's replay beside it, and installed with --install-pack into the build tree's packs folder; a replay of
# another level warned of; the shipped pack's id refused; a pack with a level
# without an exit refused, the level named; a wrong command line. Then a newer version of the pack
# dropped into the packs folder, installed when the game starts.
source "$E2E_LIB"
source "$(dirname "$0")/packs_helpers.sh"

PACK="$E2E_WORK/two-walks"
mkdir -p "$PACK"
cp "$E2E_WORK/data/levels/level001.map" "$PACK/meadow.map"
cp "$E2E_WORK/data/levels/level002.map" "$PACK/caves.map"
cp "$BRELLOX_SOURCE_DIR/tests/replays/level002-fast.brxreplay" "$PACK/caves.brxreplay"
write_manifest() {
    printf '%s\n' "# two of the shipped levels" "id = two-walks" "version = $1" "title = Two walks" \
        "author = The tests" "licence = CC0-1.0" "levels = $2" >"$PACK/pack.ini"
}
write_manifest 1 "meadow.map, caves.map"

# Runs the program from the scratch folder without a display; sets RC, OUT and ERR.
run_headless() {
    RC=0
    (cd "$E2E_WORK" && env -u DISPLAY timeout 60 "$BRELLOX_BIN" "$@" >"$E2E_WORK/out.txt" 2>"$E2E_WORK/err.txt") || RC=$?
    OUT=$(cat "$E2E_WORK/out.txt")
    ERR=$(cat "$E2E_WORK/err.txt")
}

run_headless --make-pack two-walks
[ "$RC" == "0" ] || fail "--make-pack: status $RC: $ERR"
grep -qx "\[1/2\] meadow.map: checked, proven finishable in [0-9]* ticks by the route search" <<<"$OUT" ||
    fail "no progress line for meadow.map: $OUT"
grep -qx "\[2/2\] caves.map: checked, proven finishable in [0-9]* ticks by its replay" <<<"$OUT" ||
    fail "no progress line for caves.map: $OUT"
[ -f "$E2E_WORK/two-walks.brxpack" ] || fail "no two-walks.brxpack beside the folder"
first_bytes=$(sha256sum <"$E2E_WORK/two-walks.brxpack")

run_headless --install-pack two-walks.brxpack
[ "$RC" == "0" ] || fail "--install-pack: status $RC: $ERR"
INSTALLED="$E2E_WORK/data/packs/two-walks"
[ "$(ls "$INSTALLED" | tr '\n' ' ')" == "caves.map caves.map.brxreplay meadow.map pack.ini proofs.ini " ] ||
    fail "the pack's folder holds $(ls -A "$INSTALLED")"
grep -qx "meadow.map = route [0-9]*" "$INSTALLED/proofs.ini" || fail "no route proof for meadow.map"
grep -qx "caves.map = replay [0-9]*" "$INSTALLED/proofs.ini" || fail "no replay proof for caves.map"
cmp -s "$INSTALLED/meadow.map" "$PACK/meadow.map" || fail "meadow.map was not installed as made"
cmp -s "$INSTALLED/caves.map" "$PACK/caves.map" || fail "caves.map was not installed as made"
[ "$(ls -A "$E2E_WORK/data/packs")" == "two-walks" ] || fail "the packs folder holds $(ls -A "$E2E_WORK/data/packs")"
grep -qF "version 1 (Two walks) is installed, in $INSTALLED" <<<"$OUT" || fail "no word of the install: $OUT"

run_headless --install-pack two-walks.brxpack
[ "$RC" == "1" ] || fail "the same version again: status $RC"
grep -qF "'two-walks' version 1 is already installed" <<<"$ERR" || fail "no word of the installed version: $ERR"

# The same folder makes the same bytes, with a replay of another level beside meadow.map: a one-line
# warning says why it proves nothing, and the search proves the level as before.
cp "$BRELLOX_SOURCE_DIR/tests/replays/level002-fast.brxreplay" "$PACK/meadow.brxreplay"
run_headless --make-pack two-walks
[ "$RC" == "0" ] || fail "--make-pack with a replay of another level: status $RC: $ERR"
[ "$(sha256sum <"$E2E_WORK/two-walks.brxpack")" == "$first_bytes" ] || fail "a second make gave other bytes"
[ "$(grep -c . <<<"$ERR")" == "1" ] || fail "not one line on stderr: $ERR"
grep -qx "$(basename "$BRELLOX_BIN"): warning: level 'meadow.map': its replay meadow.brxreplay .*; the route search proves it instead" <<<"$ERR" ||
    fail "no warning of the replay that proved nothing: $ERR"
grep -qx "\[1/2\] meadow.map: checked, proven finishable in [0-9]* ticks by the route search" <<<"$OUT" ||
    fail "meadow.map is not proven by the search: $OUT"
rm "$PACK/meadow.brxreplay"

# The id of the pack that comes with the game is refused before any level is proven.
mkdir -p "$E2E_WORK/mine"
cp "$PACK/meadow.map" "$E2E_WORK/mine/"
printf '%s\n' "id = bonus" "version = 9" "title = Mine" "author = The tests" "licence = CC0-1.0" \
    "levels = meadow.map" >"$E2E_WORK/mine/pack.ini"
run_headless --make-pack mine
[ "$RC" == "1" ] || fail "a pack of the shipped pack's id: status $RC, expected 1"
grep -qF "no pack written: the id 'bonus' belongs to a pack that comes with the game" <<<"$ERR" ||
    fail "the reserved id is not named: $ERR"
[ -z "$OUT" ] || fail "levels were checked for a reserved id: $OUT"
[ ! -e "$E2E_WORK/mine.brxpack" ] || fail "a pack of a reserved id was written"

# A level with no exit: 20 by 15 cells, a floor, the start over it.
write_walk_level "$PACK/no-exit.map" none
write_manifest 1 "meadow.map, no-exit.map"
rm "$E2E_WORK/two-walks.brxpack"
run_headless --make-pack two-walks "$E2E_WORK/broken.brxpack"
[ "$RC" == "1" ] || fail "a level without an exit: status $RC, expected 1"
grep -qF "level 'no-exit.map': it has no exit" <<<"$ERR" || fail "the refused level is not named: $ERR"
grep -qx "\[2/2\] no-exit.map: refused" <<<"$OUT" || fail "no progress line for the refused level: $OUT"
[ ! -e "$E2E_WORK/broken.brxpack" ] || fail "a refused pack was written"

# An exit behind a wall from top to bottom: the level passes the checks, the route search refuses it.
write_walk_level "$PACK/walled.map" 18 10
write_manifest 1 "meadow.map, walled.map"
run_headless --make-pack two-walks "$E2E_WORK/broken.brxpack"
[ "$RC" == "1" ] || fail "a level whose exit cannot be reached: status $RC, expected 1"
grep -qF "level 'walled.map': not proven: the route search finds no way to the exit" <<<"$ERR" ||
    fail "the unreachable level is not named: $ERR"
[ ! -e "$E2E_WORK/broken.brxpack" ] || fail "a refused pack was written"

run_headless --install-pack
[ "$RC" == "2" ] || fail "--install-pack without a file: status $RC, expected 2"
run_headless --make-pack two-walks --scale 2
[ "$RC" == "2" ] || fail "--make-pack with a game option: status $RC, expected 2"

# Version 2 dropped into the packs folder is installed over version 1 when the game starts.
write_manifest 2 "caves.map, meadow.map"
run_headless --make-pack two-walks "$E2E_WORK/data/packs/two-walks-2.brxpack"
[ "$RC" == "0" ] || fail "--make-pack of version 2: status $RC: $ERR"
start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
grep -qF "Pack 'two-walks' version 2 (Two walks) is installed over version 1" "$E2E_WORK/data/log.txt" ||
    fail "the run log does not tell of the dropped pack"
grep -qx "levels = caves.map, meadow.map" "$INSTALLED/pack.ini" || fail "version 2's manifest is not installed"
[ -f "$E2E_WORK/data/packs/two-walks-2.brxpack" ] || fail "the dropped archive was taken away"
quit_at_menu
echo "packs: made, installed, refused by level, and a dropped one installed at start"
