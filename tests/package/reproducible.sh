#!/usr/bin/env bash
# Builds the committed tree twice and compares what the builds made, byte for byte: every file
# under data/, patches.dat, the two programs, the manual page, the AppStream file and the icons of
# a CMake build without SOURCE_DATE_EPOCH, and the Debian packages of dpkg-buildpackage (which
# sets it from debian/changelog). The second build runs in other, deeper folders, a year and a
# month later on its clock (faketime), under umask 077, a French locale, a time zone 14 hours
# east of the first's and six jobs instead of one. A difference fails the run; diffoscope's report
# of it is left in OUTPUT_DIR. Slow (four builds from nothing); not part of `./brellox.sh test`.
#   tests/package/reproducible.sh [OUTPUT_DIR [COMMIT]]      (COMMIT: HEAD unless given)
# As root it installs what it needs (dpkg-dev, debhelper, faketime, diffoscope and the packages of
# Build-Depends); otherwise they must be there.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT=${1:-$ROOT/build-reproducible}
COMMIT=${2:-HEAD}
source "$ROOT/tests/support/scratch_dir.sh"
WORK=$(scratch_dir repro)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq build-essential dpkg-dev debhelper fakeroot faketime locales diffoscope-minimal >/dev/null
    apt-get install -y -qq $(sed -n 's/^Build-Depends: //p' "$ROOT/debian/control" | tr ',' '\n' |
        sed 's/(.*)//; s/ //g' | grep -v '^debhelper-compat') >/dev/null
fi
for tool in dpkg-buildpackage dh faketime localedef diffoscope cmake; do
    command -v "$tool" >/dev/null || fail "$tool is missing (run as root to install it)"
done

# A locale of the second build's own, made from the locales package's sources into the scratch
# folder: nothing of the machine's locale setup changes.
mkdir -p "$WORK/locale"
localedef -i fr_FR -f UTF-8 "$WORK/locale/fr_FR.UTF-8" 2>/dev/null ||
    [ -e "$WORK/locale/fr_FR.UTF-8/LC_CTYPE" ] || fail "localedef could not make fr_FR.UTF-8"

# One build: the source folder, then the settings it differs in. Runs in a clean environment, so
# nothing of the caller's (SOURCE_DATE_EPOCH, CFLAGS, DEB_BUILD_OPTIONS) leaks in.
#   build NAME SOURCE_DIR UMASK JOBS TZ LOCALE CLOCK_OFFSET
build() {
    local name=$1 src=$2 mask=$3 jobs=$4 zone=$5 lang=$6 offset=$7
    mkdir -p "$src"
    git -C "$ROOT" archive "$COMMIT" | tar -x -C "$src"
    local environment=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$WORK/home-$name" TZ="$zone"
        LC_ALL="$lang" LANG="$lang" LOCPATH="$WORK/locale")
    local clock=()
    [ "$offset" == "+0d" ] || clock=(faketime -f "$offset")
    mkdir -p "$WORK/home-$name"
    echo "== build $name in $src: umask $mask, $jobs jobs, TZ=$zone, LC_ALL=$lang, clock $offset"
    local start=$SECONDS
    (
        umask "$mask"
        cd "$src"
        "${environment[@]}" "${clock[@]}" cmake -S . -B ../cmake-build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DBUILD_TESTING=OFF &&
            "${environment[@]}" "${clock[@]}" cmake --build ../cmake-build -j"$jobs" &&
            "${environment[@]}" DEB_BUILD_OPTIONS="parallel=$jobs" "${clock[@]}" dpkg-buildpackage -us -uc -b
    ) >"$OUT/build-$name.log" 2>&1 || {
        tail -n 30 "$OUT/build-$name.log" >&2
        fail "build $name failed (whole log: $OUT/build-$name.log)"
    }
    echo "built in $((SECONDS - start)) s"
}

FIRST="$WORK/first/brellox"
SECOND="$WORK/second/a/much/deeper/folder/brellox-1.0.0"
build first "$FIRST" 022 1 UTC C.UTF-8 +0d
build second "$SECOND" 077 6 Pacific/Kiritimati fr_FR.UTF-8 +397d

# What the CMake builds made, as the game and an install read it.
FIRST_BUILD=$(dirname "$FIRST")/cmake-build
SECOND_BUILD=$(dirname "$SECOND")/cmake-build
compared=()
differing=()
compare_file() {
    local relative=$1
    compared+=("$relative")
    if ! cmp -s "$FIRST_BUILD/$relative" "$SECOND_BUILD/$relative"; then
        differing+=("$relative")
        diffoscope --text "$OUT/diffoscope-$(echo "$relative" | tr / _).txt" \
            "$FIRST_BUILD/$relative" "$SECOND_BUILD/$relative" >/dev/null 2>&1 || true
    fi
}
listing() {
    (cd "$1" && find data gen/icons -type f | LC_ALL=C sort)
}
listing "$FIRST_BUILD" >"$WORK/first.list"
listing "$SECOND_BUILD" >"$WORK/second.list"
if ! cmp -s "$WORK/first.list" "$WORK/second.list"; then
    diff "$WORK/first.list" "$WORK/second.list" >&2 || true
    fail "the builds made different files under data/ or gen/icons/"
fi
grep -q '^data/datafiles.sums$' "$WORK/first.list" || fail "no data under $FIRST_BUILD/data"
while read -r relative; do
    compare_file "$relative"
done <"$WORK/first.list"
for relative in patches.dat brellox brellox-windowed dist/brellox.6 dist/io.github.brellox.Brellox.metainfo.xml; do
    [ -e "$FIRST_BUILD/$relative" ] || fail "the build made no $relative"
    compare_file "$relative"
done
data_files=$(grep -c '^data/' "$WORK/first.list")
echo "CMake build: ${#compared[@]} files compared ($data_files under data/, patches.dat, both programs," \
    "the manual page, the AppStream file, $(grep -c '^gen/icons/' "$WORK/first.list") icons)"

# The packages, by name: every one the first build made, the debug symbols too.
packages=0
for deb in "$(dirname "$FIRST")"/*.deb; do
    name=$(basename "$deb")
    other="$(dirname "$SECOND")/$name"
    [ -e "$other" ] || fail "the second build made no $name"
    packages=$((packages + 1))
    if ! cmp -s "$deb" "$other"; then
        differing+=("$name")
        diffoscope --text "$OUT/diffoscope-$name.txt" "$deb" "$other" >/dev/null 2>&1 || true
    fi
done
[ "$packages" -ge 2 ] || fail "the first build made $packages packages"
echo "packages: $packages compared ($(cd "$(dirname "$FIRST")" && echo *.deb))"

if [ ${#differing[@]} -gt 0 ]; then
    for relative in "${differing[@]}"; do
        echo "differs: $relative" >&2
    done
    fail "${#differing[@]} outputs differ between the builds (diffoscope's reports: $OUT/diffoscope-*.txt)"
fi
echo "reproducible: both builds gave the same bytes"
