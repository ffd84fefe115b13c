#!/usr/bin/env bash
# A pack of Tiled maps: two levels converted by the game's own --convert in another folder and then
# moved into the pack folder (so their tilesets are found as the game's own), one proven by the
# route search and one by the replay of the level file it came from; made, installed, and the
# first played from the Levels screen to its exit, its progress kept under its level's digest.
source "$E2E_LIB"
source "$(dirname "$0")/packs_helpers.sh"

PACK="$E2E_WORK/maps"
DRAFTS="$E2E_WORK/drafts/deeper"
mkdir -p "$PACK" "$DRAFTS"
write_walk_level "$DRAFTS/walk.map" 18
convert() {
    (cd "$E2E_WORK" && env -u DISPLAY timeout 60 "$BRELLOX_BIN" --convert "$1" "$2" >"$E2E_WORK/convert.txt" 2>&1) ||
        fail "--convert $1 $2: $(cat "$E2E_WORK/convert.txt")"
}
convert drafts/deeper/walk.map drafts/deeper/walk.tmx
convert data/levels/level001.map drafts/deeper/meadow.tmx
mv "$DRAFTS/walk.tmx" "$DRAFTS/meadow.tmx" "$PACK/"
cp "$BRELLOX_SOURCE_DIR/tests/replays/level001-fast.brxreplay" "$PACK/meadow.brxreplay"
printf '%s\n' "id = maps" "version = 1" "title = Two maps" "author = The tests" "licence = CC0-1.0" \
    "levels = walk.tmx, meadow.tmx" >"$PACK/pack.ini"
printf 'controls_shown = 1\n' >"$E2E_WORK/data/progress.ini"
# Only this pack on the screen: the one that comes with the game is left out of the copied data.
rm -rf "$E2E_WORK/data/game-packs"

# Made from a folder with no data of its own: the maps' tilesets are the program's data's.
RC=0
(cd "$E2E_WORK/drafts" && env -u DISPLAY timeout 120 "$BRELLOX_BIN" --make-pack ../maps >"$E2E_WORK/out.txt" \
    2>"$E2E_WORK/err.txt") || RC=$?
OUT=$(cat "$E2E_WORK/out.txt")
[ "$RC" == "0" ] || fail "--make-pack: status $RC: $(cat "$E2E_WORK/err.txt")"
[ -s "$E2E_WORK/err.txt" ] && fail "--make-pack said: $(cat "$E2E_WORK/err.txt")"
grep -qx "\[1/2\] walk.tmx: checked, proven finishable in [0-9]* ticks by the route search" <<<"$OUT" ||
    fail "no progress line for walk.tmx: $OUT"
grep -qx "\[2/2\] meadow.tmx: checked, proven finishable in [0-9]* ticks by its replay" <<<"$OUT" ||
    fail "no progress line for meadow.tmx: $OUT"

(cd "$E2E_WORK" && env -u DISPLAY "$BRELLOX_BIN" --install-pack maps.brxpack >"$E2E_WORK/install.txt" 2>&1) ||
    fail "--install-pack: $(cat "$E2E_WORK/install.txt")"
INSTALLED="$E2E_WORK/data/packs/maps"
[ "$(ls "$INSTALLED" | tr '\n' ' ')" == "meadow.tmx meadow.tmx.brxreplay pack.ini proofs.ini walk.tmx " ] ||
    fail "the pack's folder holds $(ls -A "$INSTALLED")"
cmp -s "$INSTALLED/walk.tmx" "$PACK/walk.tmx" || fail "walk.tmx was not installed as made"

start_game
[ -n "$WID" ] || fail "no window appeared"
wait_for_menu
choose_first_pack
press_for "screen pack_levels" Return
wait_for_event "levels_selection 0"
shot pack-maps
press_for "level 1" Return
mark_input
xdotool keydown Right
wait_for_event "screen level_complete" 60
xdotool keyup Right
WALK_DIGEST=$(sha256sum <"$DRAFTS/walk.map" | cut -d' ' -f1)
grep -q "$WALK_DIGEST.* = 1 [1-9][0-9]* [0-9]*$" "$E2E_WORK/data/packs-progress/maps/progress.ini" ||
    fail "no finished walk under its digest: $(cat "$E2E_WORK/data/packs-progress/maps/progress.ini" 2>&1)"
stop_game
echo "packs: Tiled maps made into a pack, proven, installed and played from the Levels screen"
