#!/usr/bin/env bash
# Volumes from the settings file: with music_volume = 0 and effects_volume = 0 the intro tune, the
# level's tune and a jump all reach the sound device as silence (ALSA's file plugin records what
# the program plays, as in audio_capture_test.sh); the same run with the volumes at 10 is heard.
source "$E2E_LIB"
source "$(dirname "$0")/audio_helpers.sh"

# The intro, then a game with a jump; prints the recording's level.
play_and_listen() {
    local name=$1 recording="$E2E_WORK/$1.wav"
    capture_home "$E2E_WORK/home-$name" "$recording"
    HOME="$E2E_WORK/home-$name" start_game
    [ -n "$WID" ] || fail "no window appeared"
    wait_for_menu
    press_for "mode game" Return
    wait_frames 60
    press space 0.3
    wait_frames 30
    [ -s "$recording" ] || fail "nothing was sent to the sound device"
    LEVEL=$(rms_db "$recording")
    stop_game
}

printf 'controls_shown = 1\nreached = 1\n' >"$E2E_WORK/data/progress.ini"
printf 'music_volume = 0\neffects_volume = 0\n' >"$E2E_WORK/data/settings.ini"
play_and_listen silent
[ "$LEVEL" == "-inf" ] || fail "with both volumes at 0 the game was heard (RMS $LEVEL dB)"

printf 'music_volume = 10\neffects_volume = 10\n' >"$E2E_WORK/data/settings.ini"
play_and_listen loud
[ "$LEVEL" != "-inf" ] || fail "with both volumes at 10 nothing was heard"
echo "volumes 0: silence; volumes 10: RMS $LEVEL dB"
