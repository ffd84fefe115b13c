// Level play's waits, fades, frames, message box, sounds and music, and the pitch rule of its sounds.
#include <allegro.h>

#include <cstdlib>

#include "platform/files/datafiles.h"
#include "platform/service/fade.h"
#include "platform/display/message_box.h"
#include "platform/display/presenter.h"
#include "platform/service/run_service.h"
#include "play/game_effects.h"
#include "play/level_state.h"

namespace {

constexpr int FULL_VOLUME = 255;
constexpr int CENTRE_PAN = 128;
// Pitch in tenths of a percent: 90% to 109.9% of normal, drawn anew for every sound.
constexpr int SOUND_PITCH_BASE = 900;
constexpr int SOUND_PITCH_RANGE = 200;
// The jump is heard many times a minute; a narrower spread keeps it recognisable.
constexpr int JUMP_PITCH_BASE = 950;
constexpr int JUMP_PITCH_RANGE = 100;

void Wait(unsigned int milliseconds)
{
    RestServiced(milliseconds);
}

// play_sample is safe without a sound driver: the library then has its silent one.
void PlayInterfaceSample(std::int32_t sound, int frequency)
{
    auto* sample = static_cast<SAMPLE*>(DatafileObject(interfaceData, sound, DAT_SAMPLE));
    if (sample != nullptr) {
        play_sample(sample, FULL_VOLUME, CENTRE_PAN, frequency, 0);
    }
}

void PlayMusicObject(std::int32_t music)
{
    // play_midi installs a timer interrupt; without the library's timer (a driverless start)
    // that crashes, and there is nothing to hear anyway.
    if (timer_driver == nullptr) {
        return;
    }
    auto* tune = static_cast<MIDI*>(DatafileObject(musicData, music, DAT_MIDI));
    if (tune != nullptr) {
        play_midi(tune, 1);
    }
}

void StopMusic()
{
    stop_midi();
}

void ShowFrame(BITMAP* bitmap)
{
    PresentFrame(bitmap);
}

}  // namespace

const GameEffects LIBRARY_EFFECTS = {Wait,      FadeIn,   FadeOut,  PlayInterfaceSample, PlayMusicObject,
                                     StopMusic, ShowFrame, ShowMessageBox};
GameEffects gameEffects = LIBRARY_EFFECTS;

void PlayGameSound(std::int32_t sound)
{
    int frequency = sound == SFX_JUMP ? JUMP_PITCH_BASE + std::rand() % JUMP_PITCH_RANGE
                                      : SOUND_PITCH_BASE + std::rand() % SOUND_PITCH_RANGE;
    gameEffects.playSound(sound, frequency);
}
