// Reads the step-grid tune format: header lines, patterns of per-channel step rows, a song order.
#include <cctype>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "tune.h"

namespace {

// Parses a tune source line by line into a Tune. Outside a pattern the first word of a line
// chooses the action; inside one, lines are step rows until "end", and FinishPattern checks that
// they add up. Song entries then copy the notes of finished patterns into the tune at a running
// step offset. Names are looked up at once, so a channel has to come before the rows that use it,
// and a pattern before the song line that plays it. Mistakes go through Fail, which throws with
// file and line.
constexpr int VELOCITY_NORMAL = 96;
constexpr int VELOCITY_ACCENT = 120;  // note ends in '!'
constexpr int VELOCITY_SOFT = 64;     // note ends in '?'

// One letter per drum keeps drum rows aligned with the note rows above them: k kick, s snare,
// h/o/p closed, open and pedal hat, c crash, r ride, b ride bell, n splash, x clap, i side stick,
// l/m/t low, mid and high tom, a tambourine, w cowbell, z maracas, y triangle, e/f high and low
// bongo, u/q high and low conga, v wood block.
const std::map<char, int> DRUM_KEYS = {
    {'k', 36}, {'s', 38}, {'h', 42}, {'o', 46}, {'p', 44}, {'c', 49}, {'r', 51}, {'b', 53},
    {'x', 39}, {'i', 37}, {'l', 41}, {'m', 45}, {'t', 48}, {'a', 54}, {'w', 56}, {'z', 70},
    {'y', 81}, {'n', 55}, {'e', 60}, {'f', 61}, {'u', 63}, {'q', 64}, {'v', 76}};

// The channel is an index into the tune's channel list, not a MIDI number, and the step counts
// from the start of the pattern.
struct PatternNote {
    int channel;
    long step;
    long length;
    int key;
    int velocity;
};

// steps stays at -1 until FinishPattern has checked the rows.
struct Pattern {
    long steps = -1;
    std::vector<PatternNote> notes;
    std::map<int, long> rowSteps;  // steps written so far per channel (rows may continue)
};

// '#' starts a comment only at the start of a word, so sharps like C#5 survive.
void StripComment(std::string& line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            line.erase(i);
            return;
        }
    }
}

// Made for a single Parse call: the line number, the patterns and the growing tune are members and
// are not reset.
class Parser {
public:
    Parser(const std::string& fileName) : file(fileName) {}

    Tune Parse(const std::string& text)
    {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            ++lineNumber;
            StripComment(line);
            std::istringstream words(line);
            std::string word;
            if (!(words >> word)) continue;
            // While a pattern is open, header words have no special meaning; a line starting with
            // "tempo" is taken as a row.
            if (current) {
                if (word == "end") FinishPattern();
                else ReadRow(line);
            } else if (word == "tempo") {
                tune.tempo = ReadInt(words, 20, 400);
            } else if (word == "steps") {
                tune.stepsPerBeat = ReadInt(words, 1, 24);
            } else if (word == "meter") {
                tune.beatsPerBar = ReadInt(words, 1, 16);
            } else if (word == "channel") {
                ReadChannel(words);
            } else if (word == "pattern") {
                std::string name;
                if (!(words >> name)) Fail("pattern needs a name");
                if (patterns.count(name)) Fail("pattern '" + name + "' defined twice");
                currentName = name;
                // The pointer stays good as more patterns are added, since std::map does not move
                // its entries. Setting it is what switches the loop to reading rows.
                current = &patterns[name];
            } else if (word == "song") {
                while (words >> word) AppendToSong(word);
            } else {
                Fail("unknown line '" + word + "'");
            }
        }
        // This and the next check run after the last line, so their messages carry the number of
        // that line.
        if (current) Fail("pattern '" + currentName + "' has no end");
        if (tune.totalSteps == 0) Fail("the song is empty");
        return tune;
    }

private:
    std::string file;
    int lineNumber = 0;
    Tune tune;
    std::map<std::string, Pattern> patterns;
    Pattern* current = nullptr;
    std::string currentName;

    [[noreturn]] void Fail(const std::string& why) const
    {
        throw std::runtime_error(file + ":" + std::to_string(lineNumber) + ": " + why);
    }

    // Both limits are allowed values. stoi stops quietly at the first character it can't use, so
    // the count of characters used is compared to catch "12x". A number too large for an int makes
    // stoi throw and is also reported as not a number.
    int ParseInt(const std::string& s, int low, int high) const
    {
        std::size_t used = 0;
        int value = 0;
        try {
            value = std::stoi(s, &used);
        } catch (const std::exception&) {
            Fail("'" + s + "' is not a number");
        }
        if (used != s.size()) Fail("'" + s + "' is not a number");
        if (value < low || value > high)
            Fail(s + " is outside " + std::to_string(low) + ".." + std::to_string(high));
        return value;
    }

    int ReadInt(std::istringstream& words, int low, int high) const
    {
        std::string s;
        if (!(words >> s)) Fail("a number is missing");
        return ParseInt(s, low, high);
    }

    void ReadChannel(std::istringstream& words)
    {
        TuneChannel channel;
        channel.number = ReadInt(words, 1, 16);
        if (!(words >> channel.name)) Fail("channel needs a name");
        std::string option;
        while (words >> option) {
            std::size_t eq = option.find('=');
            if (eq == std::string::npos) Fail("expected key=value, got '" + option + "'");
            std::string key = option.substr(0, eq);
            std::string value = option.substr(eq + 1);
            if (key == "program") channel.program = ParseInt(value, 0, 127);
            else if (key == "volume") channel.volume = ParseInt(value, 0, 127);
            else if (key == "pan") channel.pan = ParseInt(value, 0, 127);
            else if (key == "gate") channel.gate = ParseInt(value, 10, 100);
            else Fail("unknown channel option '" + key + "'");
        }
        // Both name and number must be unique: rows find a channel by its name, and each channel
        // is written as a track of its own.
        for (const TuneChannel& other : tune.channels) {
            if (other.name == channel.name || other.number == channel.number)
                Fail("channel " + channel.name + " clashes with " + other.name);
        }
        // Channels are only ever added at the end, so the indexes held by pattern notes remain
        // right.
        tune.channels.push_back(channel);
    }

    int ChannelIndex(const std::string& name) const
    {
        for (std::size_t i = 0; i < tune.channels.size(); ++i) {
            if (tune.channels[i].name == name) return static_cast<int>(i);
        }
        Fail("no channel named '" + name + "'");
    }

    // An element starting with a digit is a plain MIDI key for drums and pitches alike; otherwise
    // drums take one letter and other channels a pitch name. The element must not be empty, which
    // ReadRow checks before calling.
    int ParseKey(const std::string& element, bool drums) const
    {
        if (std::isdigit(static_cast<unsigned char>(element[0]))) return ParseInt(element, 0, 127);
        if (drums) {
            auto it = element.size() == 1 ? DRUM_KEYS.find(element[0]) : DRUM_KEYS.end();
            if (it == DRUM_KEYS.end()) Fail("unknown drum '" + element + "'");
            return it->second;
        }
        static const std::regex pitch("([A-G])([#b]?)(-?[0-9])");
        std::smatch m;
        if (!std::regex_match(element, m, pitch)) Fail("'" + element + "' is not a pitch like C#4");
        static const int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        // Octaves change at C, so A and B sit at the top of theirs: A4 is 9 + 5 * 12 = 69.
        int key = SEMITONES[m[1].str()[0] - 'A'] + (std::stoi(m[3].str()) + 1) * 12;  // C4 = 60
        if (m[2] == "#") ++key;
        if (m[2] == "b") --key;
        // The name pattern lets through a few pitches beyond the ends: Cb-1 comes to -1 and B9 to
        // 131.
        if (key < 0 || key > 127) Fail("'" + element + "' is outside the MIDI range");
        return key;
    }

    // "[ a b ]*3" stands for "a b a b a b"; groups may nest; a plain "]" repeats once.
    std::vector<std::string> ExpandGroups(const std::string& row) const
    {
        static const std::regex close("\\](\\*([0-9]+))?");
        // A stack of token lists: the bottom one is the row itself and each '[' adds another.
        // Brackets count only as separate words, so "[a" is an ordinary token.
        std::vector<std::vector<std::string>> open(1);
        std::istringstream tokens(row);
        std::string token;
        std::smatch m;
        while (tokens >> token) {
            if (token == "[") {
                open.emplace_back();
            } else if (std::regex_match(token, m, close)) {
                // With only the row's own list left, there is no group to close.
                if (open.size() < 2) Fail("'" + token + "' closes no '['");
                std::vector<std::string> group = std::move(open.back());
                open.pop_back();
                int count = m[2].matched ? ParseInt(m[2].str(), 1, 256) : 1;
                // The closed group has been taken off by now, so its copies land in the one around
                // it: "[ a [ b ]*2 ]*2" becomes a b b a b b.
                for (int i = 0; i < count; ++i) open.back().insert(open.back().end(), group.begin(), group.end());
            } else {
                open.back().push_back(token);
            }
        }
        if (open.size() != 1) Fail("a '[' is not closed");
        return open.front();
    }

    // A row "name: tokens" adds steps to one channel of the open pattern.
    void ReadRow(const std::string& line)
    {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) Fail("expected 'channel: steps' or 'end'");
        std::istringstream nameWords(line.substr(0, colon));
        std::string name;
        nameWords >> name;
        int channel = ChannelIndex(name);
        bool drums = tune.channels[channel].number == DRUM_CHANNEL;
        // A new channel starts at 0 and later rows go on from the stored count. Being a reference,
        // it updates the pattern as the tokens are read.
        long& step = current->rowSteps[channel];
        // Notes that a '-' would lengthen: the ones struck by the latest note token of this row.
        std::vector<std::size_t> sounding;
        bool rowStart = true;
        for (std::string token : ExpandGroups(line.substr(colon + 1))) {
            // Bar lines are only for the eye: they take no step and leave rowStart set, so a '-'
            // after a leading '|' can still hold the row above.
            if (token == "|") continue;
            if (token == "-") {
                if (rowStart) {
                    // A row continuing the one above may hold that row's last notes.
                    for (std::size_t i = 0; i < current->notes.size(); ++i) {
                        const PatternNote& n = current->notes[i];
                        // Only notes ending exactly where this row begins are held. One struck at
                        // step 15 with length 1 ends at 16, so it matches a row starting at 16.
                        if (n.channel == channel && n.step + n.length == step) sounding.push_back(i);
                    }
                }
                if (sounding.empty()) Fail("'-' holds nothing");
                for (std::size_t i : sounding) ++current->notes[i].length;
            } else if (token == ".") {
                // A rest ends the hold, so a '-' straight after it fails.
                sounding.clear();
            } else {
                sounding.clear();
                std::size_t start = 0;
                // The loop also runs when start equals the length, so that "C4+" yields an empty
                // last element and fails instead of losing the '+' unnoticed.
                while (start <= token.size()) {
                    std::size_t plus = token.find('+', start);
                    if (plus == std::string::npos) plus = token.size();
                    std::string element = token.substr(start, plus - start);
                    int velocity = VELOCITY_NORMAL;
                    if (!element.empty() && element.back() == '!') velocity = VELOCITY_ACCENT;
                    if (!element.empty() && element.back() == '?') velocity = VELOCITY_SOFT;
                    // Takes off the accent or soft mark, so ParseKey sees only the pitch, number
                    // or drum letter.
                    if (velocity != VELOCITY_NORMAL) element.pop_back();
                    if (element.empty()) Fail("empty note in '" + token + "'");
                    // The index is noted before the note is added. Indexes are kept rather than
                    // pointers because the vector may move its notes as it grows.
                    sounding.push_back(current->notes.size());
                    current->notes.push_back({channel, step, 1, ParseKey(element, drums), velocity});
                    start = plus + 1;
                }
            }
            rowStart = false;
            // A chord such as "C4+E4" is one token and so takes one step for all its notes.
            ++step;
        }
    }

    // Compares only the channels that have rows; a channel left out is simply silent. The bar
    // length uses the "steps" and "meter" values read so far, so those lines belong before the
    // pattern ends. With 4 steps and 4 beats a bar is 16 steps: 32 passes and 24 fails.
    void FinishPattern()
    {
        long steps = -1;
        for (const auto& [channel, count] : current->rowSteps) {
            if (steps >= 0 && count != steps)
                Fail("pattern '" + currentName + "': channel " + tune.channels[channel].name + " has " +
                     std::to_string(count) + " steps, others " + std::to_string(steps));
            steps = count;
        }
        long bar = static_cast<long>(tune.stepsPerBeat) * tune.beatsPerBar;
        // Catches a pattern without rows, where steps is still -1, and one whose rows hold no
        // steps.
        if (steps <= 0) Fail("pattern '" + currentName + "' is empty");
        if (steps % bar != 0)
            Fail("pattern '" + currentName + "' is " + std::to_string(steps) +
                 " steps, not a whole number of " + std::to_string(bar) + "-step bars");
        current->steps = steps;
        // Clearing the pointer returns Parse to reading header lines.
        current = nullptr;
    }

    // A song entry is NAME, NAME+N or NAME-N (transposed, drums excepted), optionally *COUNT.
    void AppendToSong(const std::string& entry)
    {
        // "verse-2*3" splits into the name "verse", a shift of -2 semitones and 3 repeats.
        static const std::regex form("([A-Za-z_][A-Za-z0-9_]*)([+-][0-9]+)?(\\*([0-9]+))?");
        std::smatch m;
        if (!std::regex_match(entry, m, form)) Fail("bad song entry '" + entry + "'");
        auto it = patterns.find(m[1].str());
        if (it == patterns.end()) Fail("no pattern named '" + m[1].str() + "'");
        int transpose = m[2].matched ? std::stoi(m[2].str()) : 0;
        int count = m[4].matched ? ParseInt(m[4].str(), 1, 64) : 1;
        for (int i = 0; i < count; ++i) {
            for (const PatternNote& n : it->second.notes) {
                bool drums = tune.channels[n.channel].number == DRUM_CHANNEL;
                // A drum key picks an instrument, so shifting it would swap one drum for another.
                int key = drums ? n.key : n.key + transpose;
                if (key < 0 || key > 127) Fail("'" + entry + "' moves a note outside the MIDI range");
                // The pattern's own notes are left unchanged, so it can be used again with another
                // shift.
                tune.notes.push_back({n.channel, tune.totalSteps + n.step, n.length, key, n.velocity});
            }
            // Moved on only after all notes of the repeat are placed. With a 16-step pattern at
            // the start of the song, a note on step 3 falls on 3 and then on 19.
            tune.totalSteps += it->second.steps;
        }
    }
};

}  // namespace

Tune ParseTune(const std::string& text, const std::string& fileName)
{
    return Parser(fileName).Parse(text);
}
