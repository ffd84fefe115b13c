// The in-memory form of one tune: channel set-up and a flat list of notes on a step grid.
#pragma once

#include <string>
#include <vector>

constexpr int DRUM_CHANNEL = 10;  // General MIDI percussion, counted from 1

struct TuneChannel {
    std::string name;
    int number = 1;     // MIDI channel 1..16
    int program = 0;    // General MIDI program 0..127 (ignored on the drum channel)
    int volume = 100;   // controller 7
    int pan = 64;       // controller 10
    int gate = 100;     // percent of each note's steps that it sounds; below 100 detaches notes
};

struct TuneNote {
    int channel = 0;    // index into Tune::channels
    long step = 0;
    long length = 1;    // in steps
    int key = 60;
    int velocity = 96;
};

struct Tune {
    int tempo = 120;         // beats per minute
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    std::vector<TuneChannel> channels;
    std::vector<TuneNote> notes;
    long totalSteps = 0;     // the song's length; a looping tune restarts exactly here

    double Seconds() const
    {
        return static_cast<double>(totalSteps) * 60.0 / (tempo * stepsPerBeat);
    }
};

// Reads a tune source; throws std::runtime_error("file:line: why") on any mistake.
Tune ParseTune(const std::string& text, const std::string& fileName);

// Builds a type-1 Standard MIDI File: a tempo track, then one track per channel.
std::vector<unsigned char> WriteMidi(const Tune& tune);
