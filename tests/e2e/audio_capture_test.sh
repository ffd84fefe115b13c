#!/usr/bin/env bash
# Music and sound effects are really played: ALSA's file plugin records what the program sends
# to the default device, and sox measures the recording. The intro tune starts right after
# start-up; each sound effect is played by sound_player through the same drivers.
source "$E2E_LIB"

# Quieter than this is silence or dither; the tunes and effects play well above it.
MIN_RMS_DB=-40
SOUND_PLAYER="$BRELLOX_BUILD_DIR/sound_player"
command -v sox >/dev/null || fail "sox is not installed"
[ -f "$BRELLOX_BUILD_DIR/patches.dat" ] || fail "patches.dat was not built beside the program"

# Points ALSA's default device of a private HOME at a WAV file. The plug converts to signed
# 16 bits, since the file plugin labels whatever it gets as PCM and Allegro offers unsigned.
capture_home() {
    local home=$1 file=$2
    mkdir -p "$home"
    cat >"$home/.asoundrc" <<ASOUND
pcm.!default { type plug; slave { pcm "capture"; format S16_LE; } }
pcm.capture { type file; slave.pcm "null"; file "$file"; format "wav" }
ASOUND
}

# Prints the loudest 50 ms of a recording as an RMS level in dB, so the silence around a short
# sound does not count (the writer may not have closed the file: ignore its length field).
rms_db() {
    sox --ignore-length "$1" -n stats 2>&1 | awk '/^RMS Pk dB/ { print $4 }'
}

louder_than_silence() {
    local level=$1
    [ -n "$level" ] && awk -v l="$level" -v m="$MIN_RMS_DB" 'BEGIN { exit !(l != "-inf" && l + 0 > m) }'
}

capture_home "$E2E_WORK/home" "$E2E_WORK/music.wav"
export HOME="$E2E_WORK/home"
start_game
[ -n "$WID" ] || fail "no window appeared"
sleep 4
shot intro
[ -s "$E2E_WORK/music.wav" ] || fail "nothing was sent to the sound device"
level=$(rms_db "$E2E_WORK/music.wav")
louder_than_silence "$level" || fail "the intro music is silent (RMS $level dB)"
echo "intro music: RMS $level dB"
kill "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

for index in 5 6 7 8 9 10 11; do
    out="$E2E_WORK/sound$index.wav"
    capture_home "$E2E_WORK/home$index" "$out"
    HOME="$E2E_WORK/home$index" "$SOUND_PLAYER" "$E2E_WORK/data/misc/interface.dat" "$index" 1 \
        >"$E2E_WORK/player$index.txt" 2>&1 || fail "sound_player failed: $(cat "$E2E_WORK/player$index.txt")"
    level=$(rms_db "$out")
    louder_than_silence "$level" || fail "sound effect $index is silent (RMS $level dB)"
    echo "sound effect $index: RMS $level dB"
done
echo "music and every sound effect were heard"
