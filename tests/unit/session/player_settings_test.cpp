// The settings in force: volumes reach the library as they are changed, back to full included.
#include <gtest/gtest.h>

#include <allegro.h>

#include "session/player_settings.h"
#include "support/headless.h"

namespace {

// Changes the volumes in steps through ChangeSettings and asks Allegro after each one what it now
// holds.
TEST(PlayerSettingsTest, VolumesTurnedDownAndBackToFullReachTheLibraryAtFull)
{
    StartHeadlessAllegro();
    // Ten steps span the library's 0 to 255, fractions dropped: 3 gives 76 from 76.5, 7 gives 178
    // from 178.5.
    const struct {
        int music;
        int effects;
        int libraryMusic;
        int libraryEffects;
    } steps[] = {{3, 7, 76, 178}, {0, 10, 0, 255}, {10, 10, 255, 255}, {10, 0, 255, 0}, {10, 10, 255, 255}};
    for (const auto& step : steps) {
        Settings settings;
        settings.musicVolume = step.music;
        settings.effectsVolume = step.effects;
        ChangeSettings(settings);
        int digi = -1;
        int midi = -1;
        get_volume(&digi, &midi);
        EXPECT_EQ(midi, step.libraryMusic) << "music " << step.music;
        EXPECT_EQ(digi, step.libraryEffects) << "effects " << step.effects;
    }
    // The settings in force outlive the test, so the defaults go back in.
    ChangeSettings(Settings{});
}

}  // namespace
