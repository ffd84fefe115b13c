// Command line of the tune compiler: midi_compiler SOURCE OUTPUT.mid [--min-seconds N]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "output_file.h"
#include "tune.h"

int main(int argc, char** argv)
{
    // Three arguments are the program, source and output; five add the option with its value. Four
    // would be an option without a value, so it gets the usage text too.
    if (argc != 3 && argc != 5) {
        std::cerr << "usage: midi_compiler SOURCE OUTPUT.mid [--min-seconds N]\n";
        return 2;
    }
    double minSeconds = 0.0;
    if (argc == 5) {
        if (std::string(argv[3]) != "--min-seconds") {
            std::cerr << "midi_compiler: unknown option " << argv[3] << "\n";
            return 2;
        }
        minSeconds = std::atof(argv[4]);
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "midi_compiler: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        Tune tune = ParseTune(text.str(), argv[1]);
        // Checked before anything is written, so a tune that is too short leaves no output. For
        // example, 64 steps at tempo 120 with 4 steps per beat last 64 * 60 / 480 = 8 s, which
        // fails a minimum of 10.
        if (tune.Seconds() < minSeconds) {
            std::cerr << argv[1] << ": the tune lasts " << tune.Seconds() << " s, at least "
                      << minSeconds << " s are wanted before it repeats\n";
            return 1;
        }
        std::vector<unsigned char> bytes = WriteMidi(tune);
        if (!WriteOutputFile("midi_compiler", argv[2], bytes)) {
            return 1;
        }
        std::printf("%s: %zu notes, %.1f s\n", argv[2], tune.notes.size(), tune.Seconds());
    } catch (const std::exception& e) {
        // Mistakes in the source arrive here from ParseTune with "file:line: " already in front,
        // so no program name is added.
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
