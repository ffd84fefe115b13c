// A sound-effect recipe: tones (waveform, pitch glide, envelope) mixed and scaled to a peak level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int SAMPLE_RATE = 22050;  // Allegro mixes this rate cleanly and it halves the data

enum class Wave { SINE, SQUARE, TRIANGLE, SAW, NOISE };

struct Tone {
    Wave wave = Wave::SQUARE;
    double start = 0.0;        // seconds from the sound's beginning
    double length = 0.1;       // seconds
    double freqStart = 440.0;  // Hz; noise changes value at this rate
    double freqEnd = 440.0;    // glides exponentially from freqStart
    double duty = 0.5;         // square waves: fraction of the period spent high
    double level = 1.0;        // relative to the other tones
    double attack = 0.002;     // seconds of linear rise
    double decay = 0.0;        // exponential fall time constant in seconds; 0 keeps the level
    double release = 0.01;     // seconds of linear fade at the end, so no tone ends in a click
    double vibratoRate = 0.0;  // Hz
    double vibratoDepth = 0.0; // semitones
    double lowpass = 0.0;      // one-pole cut-off in Hz; 0 leaves the tone bright
};

struct Sfx {
    double peak = 0.5;  // the loudest sample, as a fraction of full scale: sets loudness, prevents clipping
    std::vector<Tone> tones;
};

// Reads a recipe; throws std::runtime_error("file:line: why") on any mistake.
Sfx ParseSfx(const std::string& text, const std::string& fileName);

// Renders the recipe to samples in -1..1, already scaled to its peak.
std::vector<double> Render(const Sfx& sfx);

// 16-bit signed mono PCM WAV.
std::vector<std::uint8_t> WriteWav(const std::vector<double>& samples);
