// sound_player DATAFILE INDEX [SECONDS]: plays a MIDI object looping or a sample once, then exits.
// It starts sound the way the game does, so it hears exactly what the game would play.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int FULL_VOLUME = 255;
constexpr int CENTRE_PAN = 128;
constexpr int NORMAL_PITCH = 1000;
constexpr double DEFAULT_SECONDS = 3.0;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: sound_player DATAFILE INDEX [SECONDS]\n");
        return 2;
    }
    const int index = std::atoi(argv[2]);
    const double seconds = argc == 4 ? std::atof(argv[3]) : DEFAULT_SECONDS;
    // Not the headless start: sound and the timer need a real system driver.
    if (allegro_init() != 0) {
        std::fprintf(stderr, "sound_player: Allegro did not start (is DISPLAY set?)\n");
        return 1;
    }
    install_timer();
    // Like the game, carry on when this fails: the drivers that did start still play.
    int soundResult = install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    std::printf("install_sound: %d, digital: %s, MIDI: %s\n", soundResult,
                digi_driver ? digi_driver->name : "none", midi_driver ? midi_driver->name : "none");
    DATAFILE* data = load_datafile(argv[1]);
    if (!data) {
        std::fprintf(stderr, "sound_player: cannot load %s\n", argv[1]);
        return 1;
    }
    int count = 0;
    while (data[count].type != DAT_END) ++count;
    if (index < 0 || index >= count) {
        std::fprintf(stderr, "sound_player: %s has objects 0 to %d\n", argv[1], count - 1);
        return 1;
    }
    if (data[index].type == DAT_MIDI) {
        std::printf("play_midi: %d\n", play_midi(static_cast<MIDI*>(data[index].dat), TRUE));
    } else if (data[index].type == DAT_SAMPLE) {
        std::printf("play_sample: voice %d\n",
                    play_sample(static_cast<SAMPLE*>(data[index].dat), FULL_VOLUME, CENTRE_PAN, NORMAL_PITCH, FALSE));
    } else {
        std::fprintf(stderr, "sound_player: object %d is neither a tune nor a sound\n", index);
        return 1;
    }
    std::fflush(stdout);
    rest(static_cast<unsigned int>(seconds * 1000.0));
    stop_midi();
    unload_datafile(data);
    return 0;
}
END_OF_MAIN()
