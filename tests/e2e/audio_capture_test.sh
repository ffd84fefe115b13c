#!/usr/bin/env bash
# Music and sound effects are really played: ALSA's file plugin records what the program sends to
# the default device, and sox measures the recording. Heard in turn: the intro tune right after
# start-up and the first level's tune once play starts; then, from a copy of the program with no
# instruments beside it (so no music can sound), the sounds of play (a jump); last, every sound
# effect through sound_player, which starts sound the way the game does.
source "$E2E_LIB"
source "$(dirname "$0")/audio_helpers.sh"

SOUND_PLAYER="$BRELLOX_BUILD_DIR/sound_player"

# The real program: intro tune, then the first level's tune.
music="$E2E_WORK/music.wav"
capture_home "$E2E_WORK/home" "$music"
HOME="$E2E_WORK/home" start_game
[ -n "$WID" ] || fail "no window appeared"
# Four seconds of the intro's tune on record, counted from its first picture: the tune starts
# before it.
wait_for_event "screen intro"
wait_for_event "fade in"
wait_recorded "$music" 4 "$(recorded_bytes "$music")"
[ -s "$music" ] || fail "nothing was sent to the sound device"
level=$(rms_db "$music")
louder_than_silence "$level" || fail "the intro music is silent (RMS $level dB)"
echo "intro music: RMS $level dB"
wait_for_menu
press_for "mode game" Return
from=$(recorded_bytes "$music")
# Three seconds of the level's tune on record.
wait_recorded "$music" 3 "$from"
shot level-music
level=$(rms_db "$music" "$from")
louder_than_silence "$level" || fail "the level music is silent (RMS $level dB)"
echo "level 1 music: RMS $level dB"
stop_game

# A copy of the program without patches.dat beside it has no MIDI instruments: silent through the
# intro and the menu, it can only be heard through its sound effects once play starts.
mkdir -p "$E2E_WORK/bare"
cp "$BRELLOX_BIN" "$E2E_WORK/bare/"
effects="$E2E_WORK/effects.wav"
capture_home "$E2E_WORK/bare-home" "$effects"
BRELLOX_BIN="$E2E_WORK/bare/$(basename "$BRELLOX_BIN")" HOME="$E2E_WORK/bare-home" start_game
[ -n "$WID" ] || fail "no window appeared for the program without instruments"
wait_for_menu
level=$(rms_db "$effects")
[ "$level" == "-inf" ] || fail "without instruments the intro was not silent (RMS $level dB)"
press_for "mode game" Return
press space 0.3
# The jump has been played once the press is seen; its sound reaches the recording within the
# second of sound that follows.
wait_recorded "$effects" 1 "$(recorded_bytes "$effects")"
shot jump
level=$(rms_db "$effects")
louder_than_silence "$level" || fail "no sound effect was heard in play (RMS $level dB)"
echo "sound effects in play: RMS $level dB"
stop_game

for index in 5 6 7 8 9 10 11; do
    out="$E2E_WORK/sound$index.wav"
    capture_home "$E2E_WORK/home$index" "$out"
    HOME="$E2E_WORK/home$index" "$SOUND_PLAYER" "$E2E_WORK/data/misc/interface.dat" "$index" 1 \
        >"$E2E_WORK/player$index.txt" 2>&1 || fail "sound_player failed: $(cat "$E2E_WORK/player$index.txt")"
    level=$(rms_db "$out")
    louder_than_silence "$level" || fail "sound effect $index is silent (RMS $level dB)"
    echo "sound effect $index: RMS $level dB"
done
echo "the intro and level tunes and every sound effect were heard"
