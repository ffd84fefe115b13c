#!/usr/bin/env bash
# The Debian packages, checked as a distribution would: build brellox (the programs) and
# brellox-data (everything under /usr/share/games/brellox) from a clean copy of the committed tree
# with dpkg-buildpackage, run lintian --pedantic (no error or warning, and no other tag than those
# named in README.md's Install section), install both with apt-get, start both programs from
# another folder as an ordinary user under Xvfb, remove them and look for anything left behind.
# Slow (it builds everything from nothing), so it is not part of `./brellox.sh test`. Run as root
# on a Debian 12 machine that may have packages installed and removed:
#   tests/package/build_deb.sh [OUTPUT_DIR]          (REUSE_DEB=1: check the packages already built)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT=${1:-$ROOT/build-deb}
source "$ROOT/tests/support/scratch_dir.sh"
WORK=$(scratch_dir deb)
XVFB_PID=""
GAME_PID=""
cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || fail "run as root: the script installs and removes the package"

# The tools of a package build, and what debian/control asks for.
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq build-essential dpkg-dev debhelper lintian fakeroot xvfb xdotool x11-utils >/dev/null
apt-get install -y -qq $(sed -n 's/^Build-Depends: //p' "$ROOT/debian/control" | tr ',' '\n' |
    sed 's/(.*)//; s/ //g' | grep -v '^debhelper-compat') >/dev/null

# Only what is committed: a build from the working tree would pick up build folders and data.
# REUSE_DEB=1 skips the build when OUTPUT_DIR already holds the packages.
mkdir -p "$WORK/src" "$OUT"
if [ -n "${REUSE_DEB:-}" ] && ls "$OUT"/brellox_*.deb "$OUT"/brellox-data_*.deb >/dev/null 2>&1; then
    echo "== reusing $(ls "$OUT"/brellox_*.deb "$OUT"/brellox-data_*.deb)"
else
    git -C "$ROOT" archive HEAD | tar -x -C "$WORK/src"
    echo "== dpkg-buildpackage"
    start=$(date +%s)
    (cd "$WORK/src" && DEB_BUILD_OPTIONS="parallel=${JOBS:-2}" dpkg-buildpackage -us -uc -b) >"$OUT/build.log" 2>&1 || {
        tail -n 40 "$OUT/build.log" >&2
        fail "dpkg-buildpackage failed (whole log: $OUT/build.log)"
    }
    echo "built in $(($(date +%s) - start)) s"
    rm -f "$OUT"/brellox_*.deb "$OUT"/brellox-data_*.deb "$OUT"/brellox-dbgsym_*.deb "$OUT"/brellox_*.changes \
        "$OUT"/brellox_*.buildinfo
    mv "$WORK"/brellox_*.deb "$WORK"/brellox-data_*.deb "$WORK"/brellox_*.changes "$WORK"/brellox_*.buildinfo "$OUT"/
    mv "$WORK"/brellox-dbgsym_*.deb "$OUT"/ 2>/dev/null || true
fi
DEB=$(ls "$OUT"/brellox_*.deb)
DATA_DEB=$(ls "$OUT"/brellox-data_*.deb)
ls -l "$DEB" "$DATA_DEB"
dpkg-deb -f "$DEB" Depends | grep -q "brellox-data (= $(dpkg-deb -f "$DATA_DEB" Version))" ||
    fail "brellox does not depend on brellox-data of its own version"
[ "$(dpkg-deb -f "$DATA_DEB" Architecture)" == all ] || fail "brellox-data is not Architecture: all"
[ "$(dpkg-deb -f "$DATA_DEB" Multi-Arch)" == foreign ] || fail "brellox-data is not Multi-Arch: foreign"

# The tags lintian may still give, each one justified in README.md: "Quiting" is the game's own
# spelling in the message box shown when no screen mode can be set.
ACCEPTED_TAGS="spelling-error-in-binary"
echo "== lintian --pedantic"
lintian_status=0
lintian --pedantic --display-info --fail-on error,warning "$OUT"/brellox_*.changes >"$OUT/lintian.txt" 2>&1 ||
    lintian_status=$?
sed -i '/^running with root privileges/d' "$OUT/lintian.txt"
cat "$OUT/lintian.txt"
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings (status $lintian_status)"
unexpected=$(grep -E '^[EWIPX]: ' "$OUT/lintian.txt" | awk '{print $3}' | sort -u |
    grep -v -x -F -f <(tr ' ' '\n' <<<"$ACCEPTED_TAGS") || true)
[ -z "$unexpected" ] || fail "lintian gives tags that README.md does not justify: $unexpected"
echo "lintian: no error or warning; $(grep -c '^[IP]: ' "$OUT/lintian.txt" || true) info and pedantic lines," \
    "all of the justified tags ($ACCEPTED_TAGS)"

echo "== apt-get install"
apt-get remove -y -qq brellox brellox-data >/dev/null 2>&1 || true
apt-get install -y -qq "$DEB" "$DATA_DEB" >/dev/null
dpkg -L brellox >"$WORK/files.txt"
dpkg -L brellox-data >>"$WORK/files.txt"
# Each file in the package it belongs to: the data apart from the programs.
for f in /usr/games/brellox /usr/games/brellox-windowed /usr/share/applications/io.github.brellox.Brellox.desktop \
    /usr/share/metainfo/io.github.brellox.Brellox.metainfo.xml /usr/share/icons/hicolor/256x256/apps/brellox.png \
    /usr/share/man/man6/brellox.6.gz; do
    [ "$(dpkg -S "$f" 2>/dev/null | cut -d: -f1)" == brellox ] || fail "$f is not installed by brellox"
done
for f in /usr/share/games/brellox/data/player/dude.dat /usr/share/games/brellox/data/datafiles.sums \
    /usr/share/games/brellox/patches.dat; do
    [ "$(dpkg -S "$f" 2>/dev/null | cut -d: -f1)" == brellox-data ] || fail "$f is not installed by brellox-data"
done
dpkg -L brellox | grep -q '^/usr/share/games/brellox' && fail "brellox holds files of the data folder"
dpkg -L brellox-data | grep -q -E '^/usr/games/.|^/usr/share/(applications|icons|man|metainfo)/' &&
    fail "brellox-data holds files of the programs"
man -l /usr/share/man/man6/brellox.6.gz >/dev/null 2>&1 || fail "man cannot render the page"
/usr/games/brellox --version | grep -q "^brellox " || fail "brellox --version"

# Both programs from an unrelated folder as an ordinary user with a fresh home: the window
# opens, the log and the player's table land in the home's XDG folders.
PLAYER_HOME="$WORK/home"
mkdir -p "$PLAYER_HOME" "$WORK/elsewhere"
chmod 755 "$WORK"
chown nobody:nogroup "$PLAYER_HOME" "$WORK/elsewhere"
fifo="$WORK/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
XVFB_PID=$!
read -r num <"$fifo"
export DISPLAY=":$num"
for program in brellox brellox-windowed; do
    rm -rf "${PLAYER_HOME:?}"/.local
    (cd "$WORK/elsewhere" && exec env -i DISPLAY="$DISPLAY" HOME="$PLAYER_HOME" PATH=/usr/games:/usr/bin:/bin \
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$program" >"$WORK/$program.out" 2>&1) &
    GAME_PID=$!
    wid=""
    for i in $(seq 1 300); do
        wid=$(xdotool search --name "Brellox!!!1" 2>/dev/null | head -n 1 || true)
        [ -n "$wid" ] && break
        kill -0 "$GAME_PID" 2>/dev/null || fail "$program ended at start: $(cat "$WORK/$program.out")"
        sleep 0.1
    done
    [ -n "$wid" ] || fail "$program opened no window"
    for i in $(seq 1 100); do
        grep -q "Entering main game loop" "$PLAYER_HOME/.local/state/brellox/log.txt" 2>/dev/null && break
        sleep 0.1
    done
    grep -q "Entering main game loop" "$PLAYER_HOME/.local/state/brellox/log.txt" ||
        fail "$program: no log in the player's state folder"
    [ -s "$PLAYER_HOME/.local/share/brellox/highscores.dat" ] || fail "$program: no table for the player"
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
    echo "$program: started from another folder as nobody, log and table in the player's home"
done

echo "== apt-get remove"
apt-get purge -y -qq brellox brellox-data >/dev/null
left=""
while read -r path; do
    # Folders shared with other packages stay; anything of the game's own must be gone.
    case $path in
        /usr/share/games/brellox* | /usr/games/brellox* | */brellox.png | */brellox.6.gz | */brellox-windowed.6.gz | \
            */io.github.brellox.* | /usr/share/doc/brellox*) [ -e "$path" ] && left="$left $path" ;;
    esac
done <"$WORK/files.txt"
[ -z "$left" ] || fail "left behind:$left"
[ -e /usr/share/games/brellox ] && fail "/usr/share/games/brellox is still there"
[ -s "$PLAYER_HOME/.local/share/brellox/highscores.dat" ] || fail "the player's own files went too"
echo "removed: nothing of the package is left; the player's own files stay"
echo "package checks passed: $DEB $DATA_DEB"
