#!/usr/bin/env bash
# Runs a program with FOLDER full: a small tmpfs over it, holding a copy of what was there, its
# free room taken. Meant to run as root under `unshare -m --propagation private`, so that the
# mount is the program's alone and ends with it. Usage: in_full_folder.sh FOLDER PROGRAM [ARGS...]
set -euo pipefail
source "$(dirname "$0")/../support/scratch_dir.sh"
folder=$1
shift
kept=$(scratch_dir full-folder)
cp -a "$folder/." "$kept/"
# Room for what was there and a little more, then none.
size_kb=$(($(du -sk "$kept" | cut -f1) + 256))
mount -t tmpfs -o "size=${size_kb}k" tmpfs "$folder"
cp -a "$kept/." "$folder/"
rm -rf "$kept"
dd if=/dev/zero of="$folder/.filler" bs=4k 2>/dev/null || true
dd if=/dev/zero of="$folder/.filler-end" bs=1 2>/dev/null || true
exec "$@"
