#!/usr/bin/env bash
# A level an editor was killed with comes back in the next game's editor under its own name
# ("Open the recovered level mine.map, changed at ...?"), unsaved, with the view on its start,
# however far that lies from where play left the view.
source "$E2E_LIB"
source "$(dirname "$0")/editor_helpers.sh"
LEVELS="$E2E_WORK/data/levels"

# Level 2 with its start moved to the far bottom right, where no view from play reaches.
perl -e '
    my ($from, $to) = @ARGV;
    open(my $in, "<", $from) or die; binmode $in; local $/; my $bytes = <$in>;
    my ($w, $h) = unpack("l<2", $bytes);
    substr($bytes, 20, 8) = pack("f<2", ($w - 3) * 32, ($h - 4) * 32);
    open(my $out, ">", $to) or die; binmode $out; print $out $bytes; close $out or die;
' "$LEVELS/level002.map" "$LEVELS/mine.map"

# Pure green pixels in a screenshot: the editor's ring around the start.
start_ring_pixels() {
    convert "$E2E_SHOTS/$E2E_NAME-$1.png" -fill black +opaque '#00FF00' -fill white -opaque '#00FF00' \
        -format '%[fx:round(mean*w*h)]' info:
}

start_game --edit data/levels/mine.map
[ -n "$WID" ] || fail "no window"
wait_for_event "mode edit"
expect_title "mine.map - Brellox!!!1"
settle_pointer
drag 64 200 120
expect_title "mine.map * - Brellox!!!1"
killed=$GAME_PID
kill -TERM "$GAME_PID"
wait_exit 20
[ "$EXIT_STATUS" == "0" ] || fail "exit status $EXIT_STATUS after SIGTERM"
[ -f "$LEVELS/.recovery-$killed.map" ] || fail "no recovery file"

# The next game: the editor entered from play, with play's view.
start_game
[ -n "$WID" ] || fail "no window the second time"
wait_for_menu
press_for "mode game" Return
skip_events
press F6
wait_for_event "dialog open"
wait_frames 2
shot question
press_for "dialog closed" y
expect_title "mine.map * - Brellox!!!1"
wait_frames 3
xdotool mousemove --window "$WID" 10 470
wait_frames 3
shot recovered-view
ring=$(start_ring_pixels recovered-view)
[ "$ring" -ge 20 ] || fail "the start is not in view ($ring pixels of its ring shown)"
[ -f "$LEVELS/.recovery-$killed.map" ] && fail "the recovered file was not taken over by this game"
compgen -G "$LEVELS/.recovery-[0-9]*.map" >/dev/null || fail "the recovered level has no recovery file while unsaved"
echo "the recovered level came back as mine.map, unsaved, with its start in view"

# Saved in place: the recovery file goes, and the level is whole again as mine.map.
open_dialog s
press_for "saved .*/mine\.map" Return
expect_title "mine.map - Brellox!!!1"
compgen -G "$LEVELS/.recovery*.map" >/dev/null && fail "the recovery file stayed after the save"
quit_from_menu
echo "saved in place under its own name; the recovery file went"
