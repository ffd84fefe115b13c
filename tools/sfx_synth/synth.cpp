// Renders tones sample by sample: phase-accumulated oscillators, glides, envelopes, a soft low-pass.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "sfx.h"

namespace {

// Mixes all tones into one buffer and scales the result to the recipe's peak. Render sizes the
// buffer for the tone that ends last, then AddTone adds each tone at its own offset, carrying
// phase, held noise and filter state from sample to sample. Scaling comes last because the loudest
// sample is known only once every tone is in.
constexpr double TWO_PI = 6.283185307179586;
constexpr double TAIL_SECONDS = 0.01;  // a little silence so the mixer never cuts a last ramp

// A fixed-seed generator: the same recipe always builds the same file.
class Noise {
public:
    double Next()
    {
        // The state must never be zero, since these shifts would then return zero forever; a
        // nonzero seed never gets there.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state = 0x1234567u;
};

double Envelope(const Tone& t, double time)
{
    double level = 1.0;
    if (t.attack > 0.0 && time < t.attack) level = time / t.attack;
    // Decay counts from the end of the attack; the max keeps this factor at 1 until then.
    if (t.decay > 0.0) level *= std::exp(-std::max(0.0, time - t.attack) / t.decay);
    double untilEnd = t.length - time;
    if (t.release > 0.0 && untilEnd < t.release) level *= std::max(0.0, untilEnd / t.release);
    return level;
}

double Oscillator(Wave wave, double phase, double duty)
{
    switch (wave) {
    case Wave::SINE: return std::sin(TWO_PI * phase);
    case Wave::SQUARE: return phase < duty ? 1.0 : -1.0;
    // Rises from -1 at phase 0 to 1 at 0.5, then falls back, passing 0 at 0.75.
    case Wave::TRIANGLE: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::SAW: return 2.0 * phase - 1.0;
    case Wave::NOISE: break;
    }
    return 0.0;
}

void AddTone(const Tone& t, std::vector<double>& mix)
{
    Noise noise;
    const long first = std::lround(t.start * SAMPLE_RATE);
    const long count = std::lround(t.length * SAMPLE_RATE);
    // Equal times give equal pitch ratios: 440 to 880 Hz passes about 622 Hz halfway, not 660.
    const double glide = std::log(t.freqEnd / t.freqStart);
    const double smoothing = t.lowpass > 0.0 ? 1.0 - std::exp(-TWO_PI * t.lowpass / SAMPLE_RATE) : 1.0;
    double phase = 0.0;
    double held = noise.Next();
    double filtered = 0.0;
    for (long i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / SAMPLE_RATE;
        double progress = static_cast<double>(i) / static_cast<double>(count);
        double freq = t.freqStart * std::exp(glide * progress);
        if (t.vibratoDepth > 0.0) freq *= std::pow(2.0, t.vibratoDepth / 12.0 * std::sin(TWO_PI * t.vibratoRate * time));
        // Summing steps instead of computing frequency times time keeps the waveform continuous
        // while the pitch moves.
        phase += freq / SAMPLE_RATE;
        double value;
        if (t.wave == Wave::NOISE) {
            // This must run before the wrap below, which erases the sign that a period has ended.
            if (phase >= 1.0) held = noise.Next();  // sample-and-hold: the rate sets the hiss's pitch
            value = held;
        } else {
            value = Oscillator(t.wave, phase - std::floor(phase), t.duty);
        }
        phase -= std::floor(phase);
        filtered += smoothing * (value - filtered);
        mix[static_cast<std::size_t>(first + i)] += filtered * t.level * Envelope(t, time);
    }
}

}  // namespace

std::vector<double> Render(const Sfx& sfx)
{
    double seconds = 0.0;
    for (const Tone& t : sfx.tones) seconds = std::max(seconds, t.start + t.length);
    // The extra samples also absorb the separate rounding of start and length in AddTone, which
    // writes without a bounds check.
    std::vector<double> mix(static_cast<std::size_t>(std::lround((seconds + TAIL_SECONDS) * SAMPLE_RATE)) + 1, 0.0);
    for (const Tone& t : sfx.tones) AddTone(t, mix);
    double loudest = 0.0;
    for (double v : mix) loudest = std::max(loudest, std::fabs(v));
    // An all-silent mix, such as tones with level 0, would otherwise divide by zero.
    if (loudest > 0.0) {
        for (double& v : mix) v *= sfx.peak / loudest;
    }
    return mix;
}
