#!/usr/bin/env bash
# The game installed with `cmake --install` into a read-only prefix and started from another
# folder, with HOME and the XDG folders in a scratch home: the menu, a level loaded and saved in
# the editor landing in the player's levels folder and played instead of the shipped first level,
# a high score stored in the player's own table (the installed one unchanged), the log in the
# player's state folder, the bonus pack in the data folder as the build made it. Before that, a
# copy of the build started from elsewhere: without data it names the folders it tried and ends;
# with data, --edit and a relative level file, it still writes its log into its own data folder.
source "$E2E_LIB"
source "$(dirname "$0")/fault_helpers.sh"

PREFIX="$E2E_WORK/prefix"
PLAYER_HOME="$E2E_WORK/home"
STATE="$PLAYER_HOME/state/brellox"
USER_DATA="$PLAYER_HOME/share/brellox"
ELSEWHERE="$E2E_WORK/elsewhere"
mkdir -p "$PLAYER_HOME" "$ELSEWHERE"

# A 20 by 15 level with a floor that hurts and twelve coins at the start: three lives lost on
# it score at least 1200, enough for the shipped table's last row.
write_coin_level() {
    perl -e '
        my ($path) = @ARGV;
        my ($w, $h, $layers) = (20, 15, 3);
        my $bytes = pack("l<5 f<4", $w, $h, $layers, 32, 32, 64, 384, 576, 64);
        for my $layer (0 .. $layers - 1) {
            for my $column (0 .. $w - 1) {
                for my $row (0 .. $h - 1) {
                    $bytes .= pack("l<", $row == $h - 1 && $layer < 2 ? ($layer == 0 ? 2 : 1) : 0);
                }
            }
        }
        $bytes .= "\0" x 1400;
        $bytes .= pack("C f< f< l<", 1, 64, 384, 2) x 12;
        $bytes .= "\0" x (1300 - 12 * 13);
        open(my $out, ">", $path) or die "$path: $!";
        binmode $out;
        print $out $bytes;
        close $out or die;
    ' "$1"
}

# Starts a program from $ELSEWHERE with the scratch home; the window is waited for as lib.sh does.
start_from_elsewhere() {
    [ -n "$XVFB_PID" ] || start_xvfb
    reset_events
    (cd "$ELSEWHERE" && exec env HOME="$PLAYER_HOME" XDG_STATE_HOME="$PLAYER_HOME/state" \
        XDG_DATA_HOME="$PLAYER_HOME/share" ${E2E_RUN_AS[@]+"${E2E_RUN_AS[@]}"} "$@" >"$E2E_WORK/stdout.txt" 2>&1) &
    GAME_PID=$!
    WID=""
    local i
    for i in $(seq 1 300); do
        WID=$(xdotool search --name "Brellox!!!1" 2>/dev/null | head -n 1 || true)
        [ -n "$WID" ] && break
        kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended at start: $(cat "$E2E_WORK/stdout.txt")"
        sleep 0.1
    done
    [ -n "$WID" ] || fail "no window appeared"
    xdotool mousemove --window "$WID" 10 10
}

# Types a file name into the open file selector after the folder it shows, and confirms it.
type_file_name() {
    local letter
    for letter in $(echo "$1" | grep -o .); do
        case $letter in
            .) press period ;;
            *) press "$letter" ;;
        esac
    done
    press_for "dialog closed" Return
}

state_log() {
    cat "$STATE/log.txt" 2>/dev/null || true
}

# --- A copy of the build, started from another folder ----------------------------------------
BUILD_COPY="$E2E_WORK/build"
mkdir -p "$BUILD_COPY"
cp "$BRELLOX_BIN" "$BUILD_COPY/brellox-windowed"

# Without its data folder it says where it looked, on stderr and in a box, and ends with 1.
start_xvfb
(cd "$ELSEWHERE" && exec "$BUILD_COPY/brellox-windowed" >"$E2E_WORK/no-data.txt" 2>&1) &
GAME_PID=$!
wait_message_box 20 || fail "no message box without data"
shot no-data-message
close_message_box
wait_exit 20
[ "$EXIT_STATUS" == "1" ] || fail "without data: exit status $EXIT_STATUS, expected 1"
for folder in "$ELSEWHERE" "$BUILD_COPY"; do
    grep -qx "  $folder" "$E2E_WORK/no-data.txt" || fail "the message does not name $folder: $(cat "$E2E_WORK/no-data.txt")"
done
echo "no data: the folders tried on stderr and in a message box, status 1"

cp -r "$E2E_WORK/data" "$BUILD_COPY/data"
write_coin_level "$ELSEWHERE/coins.map"
start_from_elsewhere "$BUILD_COPY/brellox-windowed" --edit coins.map
wait_for_event "mode edit" 60
wait_frames 3
shot build-copy-editor
back_to_menu
press Down
press Down
press Return
wait_exit 20
[ "$EXIT_STATUS" == "0" ] || fail "the build copy ended with status $EXIT_STATUS: $(cat "$BUILD_COPY/data/log.txt")"
head -n 1 "$BUILD_COPY/data/log.txt" | grep -qx "Logfile for Brellox" || fail "no log in the build copy's data folder"
tail -n 3 "$BUILD_COPY/data/log.txt" | grep -qx "No errors in game detected by log." ||
    fail "the build copy's log did not end cleanly: $(cat "$BUILD_COPY/data/log.txt")"
grep -q "Data folder\|ERROR" "$BUILD_COPY/data/log.txt" && fail "unexpected lines in the build copy's log"
[ -e "$PLAYER_HOME/state" ] || [ -e "$PLAYER_HOME/share" ] && fail "a build run made per-user folders"
echo "build copy from elsewhere: --edit with a relative file, log in its own data folder, status 0"

# --- The installed game ---------------------------------------------------------------------
cmake --install "$BRELLOX_BUILD_DIR" --prefix "$PREFIX" >/dev/null
SHARE="$PREFIX/share"
desktop-file-validate "$SHARE/applications/io.github.brellox.Brellox.desktop" || fail "desktop entry not valid"
appstreamcli validate --no-net "$SHARE/metainfo/io.github.brellox.Brellox.metainfo.xml" >"$E2E_WORK/appstream.txt" 2>&1 ||
    fail "AppStream metadata not valid: $(cat "$E2E_WORK/appstream.txt")"
man -l "$SHARE/man/man6/brellox.6" 2>/dev/null | col -b >"$E2E_WORK/man.txt"
for heading in OPTIONS KEYS FILES; do
    grep -qx "$heading" "$E2E_WORK/man.txt" || fail "the manual page has no $heading"
done
grep -qF -- "--level FILE" "$E2E_WORK/man.txt" || fail "the manual page does not list --level"
for option in "--install-pack FILE" "--make-pack FOLDER"; do
    grep -qF -- "$option" "$E2E_WORK/man.txt" || fail "the manual page does not list $option"
done
for size in 16 22 24 32 48 64 128 256; do
    [ "$(identify -format '%wx%h' "$SHARE/icons/hicolor/${size}x${size}/apps/brellox.png")" == "${size}x${size}" ] ||
        fail "no ${size}x${size} icon"
done
echo "installed files: desktop entry, AppStream metadata, manual page and icons"

# The installed data's tiled/ holds the tilesets a converted map refers to, from any folder.
for name in brellox-tiles.tsx brellox-tiles.png brellox-types.tsx brellox-enemies.tsx brellox-items.tsx brellox.tiled-project; do
    [ -s "$SHARE/brellox/data/tiled/$name" ] || fail "no $name installed in the data folder's tiled/"
done
(cd "$ELSEWHERE" && env -u DISPLAY "$PREFIX/bin/brellox-windowed" --convert "$SHARE/brellox/data/levels/level002.map" \
    "$E2E_WORK/installed-two.tmx") || fail "the installed game does not convert a level"
grep -q 'source="[./]*prefix/share/brellox/data/tiled/brellox-tiles.tsx"' "$E2E_WORK/installed-two.tmx" ||
    fail "the converted map does not refer to the installed tilesets"
(cd "$ELSEWHERE" && env -u DISPLAY "$PREFIX/bin/brellox-windowed" --convert "$E2E_WORK/installed-two.tmx" \
    "$E2E_WORK/installed-two.map") || fail "the installed game does not read its map back"
cmp -s "$E2E_WORK/installed-two.map" "$SHARE/brellox/data/levels/level002.map" || fail "level 2 came back changed"

# The bonus pack is installed with the data as the build made it, and the installed game knows it
# as its own: the same pack offered for installing is refused.
BONUS_PACK="$SHARE/brellox/data/game-packs/bonus.brxpack"
cmp -s "$BONUS_PACK" "$BRELLOX_BUILD_DIR/data/game-packs/bonus.brxpack" || fail "the bonus pack is not installed as built"
# The Levels screen plays the pack from its unpacked folder: every level of it is installed there.
bonus_levels=$(sed -n 's/^levels *= *//p' "$SHARE/brellox/data/game-packs/bonus/pack.ini" | tr -d ' ' | tr ',' ' ')
[ -n "$bonus_levels" ] || fail "the installed bonus pack's pack.ini names no levels"
for level in $bonus_levels; do
    cmp -s "$SHARE/brellox/data/game-packs/bonus/$level" "$BRELLOX_BUILD_DIR/data/game-packs/bonus/$level" ||
        fail "the bonus pack's $level is not installed beside its pack.ini"
done
if (cd "$ELSEWHERE" && env -u DISPLAY HOME="$PLAYER_HOME" XDG_DATA_HOME="$PLAYER_HOME/share" \
    "$PREFIX/bin/brellox-windowed" --install-pack "$BONUS_PACK" 2>"$E2E_WORK/install-bonus.txt"); then
    fail "the installed game installed its own bonus pack"
fi
grep -q "belongs to a pack that comes with the game" "$E2E_WORK/install-bonus.txt" ||
    fail "installing the bonus pack was refused for another reason: $(cat "$E2E_WORK/install-bonus.txt")"
echo "installed bonus pack: the bytes the build made, its id the game's own"

SHIPPED_TABLE="$SHARE/brellox/data/misc/highscores.dat"
cp "$SHIPPED_TABLE" "$E2E_WORK/shipped-table.txt"
chmod -R a-w "$PREFIX"
restore_permissions() {
    chmod -R u+w "$PREFIX" 2>/dev/null || true
    e2e_cleanup
}
trap restore_permissions EXIT
mkdir -p "$USER_DATA/levels"
write_coin_level "$USER_DATA/levels/coins.map"
if [ "$(id -u)" -eq 0 ]; then
    # Root writes anywhere; the player is an ordinary user, who cannot write the prefix.
    chmod 755 "$E2E_WORK"
    chown -R nobody:nogroup "$PLAYER_HOME" "$ELSEWHERE"
    E2E_RUN_AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

start_from_elsewhere "$PREFIX/bin/brellox-windowed"
wait_for_menu
shot installed-menu
cmp -s "$USER_DATA/highscores.dat" "$E2E_WORK/shipped-table.txt" || fail "the shipped table was not copied for the player"
grep -qx "Data folder : $PREFIX/share/brellox" "$STATE/log.txt" || fail "the log does not name the data folder: $(state_log)"

# Into the editor from play; load the player's level through the selector, save it as level 1.
menu_to_editor
skip_events
chord Control_L l
wait_for_event "dialog open"
wait_frames 2
shot installed-load-selector
type_file_name coins.map
skip_events
chord Control_L s
wait_for_event "dialog open"
# The selector holds the loaded file's name: erase "coins.map" first.
for _ in $(seq 1 9); do xdotool key BackSpace; sleep 0.05; done
type_file_name level001.map
wait_for_event "saved .*/level001\.map"
[ -s "$USER_DATA/levels/level001.map" ] || fail "the editor's save is not in the player's levels folder"
cmp -s "$USER_DATA/levels/level001.map" "$USER_DATA/levels/coins.map" || fail "the saved level differs from the loaded one"

# F5 plays it: the coins and the hurting floor lead to a high score.
press_for "mode game" F5
shot installed-own-level
grep -qF "Level 1 is the player's own $USER_DATA/levels/level001.map" "$STATE/log.txt" ||
    fail "the player's level 1 was not played: $(state_log)"
wait_for_event "screen name_entry" "${GAME_OVER_SECONDS:-60}"
alive || fail "the game ended before game over"
enter_name inst
shot installed-table
grep -q "^inst " "$USER_DATA/highscores.dat" || fail "the new score is not in the player's table"
cmp -s "$SHIPPED_TABLE" "$E2E_WORK/shipped-table.txt" || fail "the installed table changed"
leave_table_and_quit
[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS, expected 0: $(state_log)"
tail -n 3 "$STATE/log.txt" | grep -qx "No errors in game detected by log." || fail "the log did not end cleanly: $(state_log)"
[ -z "$(find "$PREFIX" -newer "$E2E_WORK/shipped-table.txt" -print -quit)" ] || fail "files changed in the prefix"
echo "installed: menu, editor load and save in the player's folder, own level 1 played, score in the player's table, log in the state folder"
