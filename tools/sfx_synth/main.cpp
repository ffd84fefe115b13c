// Command line of the sound-effect synthesizer: sfx_synth RECIPE OUTPUT.wav
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "output_file.h"
#include "sfx.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: sfx_synth RECIPE OUTPUT.wav\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "sfx_synth: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // A mistake in the recipe throws from here and is caught below, before any output is
        // written.
        std::vector<double> samples = Render(ParseSfx(text.str(), argv[1]));
        const std::vector<std::uint8_t> bytes = WriteWav(samples);
        if (!WriteOutputFile("sfx_synth", argv[2], bytes)) {
            return 1;
        }
        // The root mean square tells how loud the sound is overall, which its peak does not:
        // samples 0.5 and -0.5 sum to a power of 0.5, and the root of 0.5 / 2 is 0.5. An empty
        // sound gives 0 instead of dividing by zero.
        double power = 0.0;
        for (double v : samples) power += v * v;
        double rms = samples.empty() ? 0.0 : std::sqrt(power / static_cast<double>(samples.size()));
        std::printf("%s: %.3f s, rms %.3f\n", argv[2], static_cast<double>(samples.size()) / SAMPLE_RATE, rms);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
