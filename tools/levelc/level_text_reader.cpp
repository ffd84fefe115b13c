// Source text to level values: header lines, legend, map rows (with terrain pictures chosen by
// neighbours and markers that place actors), then the listed enemies and items in their slots.
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "map/auto_tiles.h"
#include "level_text.h"

namespace {

// Side of a square cell in pixels. Cell positions and map markers are multiplied by it, so column
// 3, row 2 becomes pixel (96, 64).
constexpr std::int32_t CELL_PIXELS = 32;

enum class EntryKind { CELL, ENEMY, ITEM, START, CHECKPOINT };

// What one key of the map stands for. LegendLine fills it from one line and BuildCells reads it
// for each cell that uses the key; which fields count depends on kind.
struct LegendEntry {
    EntryKind kind = EntryKind::CELL;
    std::int32_t type = 0;
    // Runs in step with terrains: index i belongs to picture layer i + 1, because layer 0 holds
    // the type. Where terrains[i] is not NONE the code here is only a 0 that BuildCells replaces
    // with a picture chosen by the neighbours.
    std::vector<std::int32_t> codes;
    std::vector<Terrain> terrains;
    // Counts as ground for the terrain pictures around it (e.g. spikes set into a meadow top).
    bool mass = false;
    std::int32_t entityKind = 0;
    std::uint8_t facing = 0;
    // For a marker, the cell key that supplies the type and pictures beneath it. Empty means the
    // marker stands on a blank cell.
    std::string onKey;
    // Kept because some faults in an entry show only once the map is built, and the message should
    // then point at the legend line.
    int line = 0;
};

// An enemy or item waiting for its slot. Only the record that matches its list is filled, and
// AssignSlots picks it through a member pointer. Without a value in slot, the first free one is
// used.
struct Placement {
    std::optional<std::size_t> slot;
    EnemyRecord enemy;
    ItemRecord item;
    int line = 0;
};

// Holds the state of one parse. Lists, flags and the legend only grow while reading and are never
// reset, so each Reader serves a single Read. Text and name are held by reference and must outlive
// it.
class Reader {
public:
    Reader(const std::string& text, const std::string& name) : text_(text), name_(name) {}

    LevelData Read();

private:
    // Ends the parse by throwing. Callers go on as if the tested condition held, with no return of
    // their own, so this must never come back.
    [[noreturn]] void Fail(int line, const std::string& message) const
    {
        throw LevelTextError(name_ + ":" + std::to_string(line) + ": " + message);
    }

    std::int32_t Int(int line, const std::string& word) const
    {
        std::int32_t value = 0;
        if (!ParseInt(word, value)) {
            Fail(line, "'" + word + "' is not a whole number");
        }
        return value;
    }

    void Position(int line, const std::string& word, float& x, float& y) const;
    void HeaderLine(int line, const std::vector<std::string>& words);
    void LegendLine(int line, const std::string& text);
    void EntityLine(int line, const std::vector<std::string>& words);
    void BuildCells();
    bool IsMass(std::int32_t layer, Terrain terrain, std::int32_t column, std::int32_t row) const;
    template <typename Record>
    void AssignSlots(std::vector<Placement>& placements, std::array<Record, ENTITY_RECORD_COUNT>& records,
                     Record Placement::*member, const char* what);

    const std::string& text_;
    const std::string& name_;
    LevelData level_;
    // Characters per key, in the legend and in the map rows alike. LegendLine cuts keys with the
    // value it finds at that moment, so a key-width line has to come before the legend.
    int keyWidth_ = 1;
    // The size line, if there was one. A map sets the real size and is only compared with this;
    // without a map this is the size.
    std::optional<std::pair<std::int32_t, std::int32_t>> size_;
    // Set by a start line or by a start marker in the map, whichever is met, so that giving both
    // is caught as a second start. checkpointSet_ works the same way.
    bool startSet_ = false;
    bool checkpointSet_ = false;
    std::map<std::string, LegendEntry> legend_;
    std::vector<std::string> rows_;
    // Line number of the word "map". Row r of the map stands on line mapLine_ + 1 + r, since a
    // blank line ends the map and so no row is skipped.
    int mapLine_ = 0;
    // The cell meaning behind each map cell, row after row, with markers already replaced by what
    // they stand on. The pointers lead into legend_, which must not change once BuildCells has
    // begun, or to its static blank entry.
    std::vector<const LegendEntry*> cellEntries_;
    std::vector<Placement> enemies_;
    std::vector<Placement> items_;
};

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// Only a line that begins with the two slashes, after optional blanks, is a comment. Slashes
// further along a line are read as ordinary words.
bool IsComment(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line.compare(first, 2, "//") == 0;
}

bool IsBlankLine(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

// Accepts "96,64" in pixels, with fractions allowed, or "@3,2" in whole cells, which gives the
// same point. Both numbers go to the caller's x and y.
void Reader::Position(int line, const std::string& word, float& x, float& y) const
{
    const std::size_t comma = word.find(',');
    if (comma == std::string::npos) {
        Fail(line, "a position is X,Y in pixels or @COLUMN,ROW in cells, not '" + word + "'");
    }
    if (word[0] == '@') {
        x = static_cast<float>(Int(line, word.substr(1, comma - 1)) * CELL_PIXELS);
        y = static_cast<float>(Int(line, word.substr(comma + 1)) * CELL_PIXELS);
        return;
    }
    if (!ParseFloat(word.substr(0, comma), x) || !ParseFloat(word.substr(comma + 1), y)) {
        Fail(line, "'" + word + "' is not a position");
    }
}

void Reader::HeaderLine(int line, const std::vector<std::string>& words)
{
    const std::string& keyword = words[0];
    // The count leaves out the keyword itself, so "size 20 15" has three words and passes
    // expect(2).
    const auto expect = [&](std::size_t count) {
        if (words.size() != count + 1) {
            Fail(line, "'" + keyword + "' takes " + std::to_string(count) + " value(s)");
        }
    };
    if (keyword == "size") {
        expect(2);
        size_ = std::make_pair(Int(line, words[1]), Int(line, words[2]));
    } else if (keyword == "layers") {
        expect(1);
        level_.layerCount = Int(line, words[1]);
    } else if (keyword == "tile-size") {
        expect(2);
        level_.tileWidth = Int(line, words[1]);
        level_.tileHeight = Int(line, words[2]);
    } else if (keyword == "key-width") {
        expect(1);
        keyWidth_ = Int(line, words[1]);
        if (keyWidth_ < 1 || keyWidth_ > 4) {
            Fail(line, "a key is 1 to 4 characters wide");
        }
    } else if (keyword == "start" || keyword == "checkpoint") {
        expect(1);
        // A reference, so that setting it below marks the right member. BuildCells tests the same
        // flags when it meets markers in the map.
        bool& set = keyword == "start" ? startSet_ : checkpointSet_;
        if (set) {
            Fail(line, "a second " + keyword);
        }
        set = true;
        if (keyword == "start") {
            Position(line, words[1], level_.startX, level_.startY);
        } else {
            Position(line, words[1], level_.checkpointX, level_.checkpointY);
        }
    } else if (keyword == "enemy" || keyword == "item") {
        EntityLine(line, words);
    } else {
        Fail(line, "unknown line '" + keyword + "'");
    }
}

// Takes the raw line rather than its words, because the key is the first keyWidth_ characters
// exactly as written. An indented legend line therefore fails: its key would begin with a space.
void Reader::LegendLine(int line, const std::string& text)
{
    // The length is tested first so that the character after the key exists before it is looked
    // at.
    if (text.size() <= static_cast<std::size_t>(keyWidth_) ||
        (text[static_cast<std::size_t>(keyWidth_)] != ' ' && text[static_cast<std::size_t>(keyWidth_)] != '\t')) {
        Fail(line, "a legend line is a key of " + std::to_string(keyWidth_) + " character(s), a space, then its meaning");
    }
    const std::string key = text.substr(0, static_cast<std::size_t>(keyWidth_));
    // Keys without blanks also mean that a blank line can never be a valid map row, which lets
    // Read use one as the end of the map.
    if (key.find_first_of(" \t") != std::string::npos) {
        Fail(line, "a key holds no spaces");
    }
    if (legend_.count(key) != 0) {
        Fail(line, "key '" + key + "' is defined twice");
    }
    std::vector<std::string> words = Words(text.substr(static_cast<std::size_t>(keyWidth_)));
    if (words.empty()) {
        Fail(line, "key '" + key + "' has no meaning");
    }
    LegendEntry entry;
    entry.line = line;
    // Index of the first word not yet used. The branches move it past their fixed words, and what
    // is left is either pictures for a cell or "on KEY" for a marker.
    std::size_t next = 1;
    if (words[0] == "enemy") {
        entry.kind = EntryKind::ENEMY;
        if (words.size() < 3 || !ParseEnemyKind(words[1], entry.entityKind)) {
            Fail(line, "an enemy key is: KEY enemy KIND left|right [on KEY]");
        }
        if (words[2] != "left" && words[2] != "right") {
            Fail(line, "an enemy faces left or right");
        }
        entry.facing = words[2] == "right" ? 1 : 0;
        next = 3;
    } else if (words[0] == "item") {
        entry.kind = EntryKind::ITEM;
        if (words.size() < 2 || !ParseItemKind(words[1], entry.entityKind)) {
            Fail(line, "an item key is: KEY item KIND [on KEY]");
        }
        next = 2;
    } else if (words[0] == "start" || words[0] == "checkpoint") {
        entry.kind = words[0] == "start" ? EntryKind::START : EntryKind::CHECKPOINT;
    } else {
        if (!ParseTileType(words[0], entry.type)) {
            Fail(line, "'" + words[0] + "' is no tile type (empty, solid, hurt, bounce, exit or a number)");
        }
        // Each remaining word fills the next picture layer, except "mass", which sets a flag and
        // uses up no layer. A terrain name followed by 12 gives codes {0, 12}: layer 1 is chosen
        // by neighbours, layer 2 shows picture 12.
        for (; next < words.size(); ++next) {
            if (words[next] == "mass") {
                entry.mass = true;
                continue;
            }
            const Terrain terrain = TerrainFromName(words[next]);
            std::int32_t code = 0;
            // A word that names no terrain has to be a picture number, so a misspelt terrain name
            // ends in the "not a whole number" message.
            if (terrain == Terrain::NONE) {
                code = Int(line, words[next]);
            }
            // Both lists grow together even when only one value matters, because BuildCells and
            // IsMass use the same index for the layer.
            entry.codes.push_back(code);
            entry.terrains.push_back(terrain);
        }
        legend_[key] = entry;
        return;
    }
    if (next < words.size()) {
        // Exactly two words may remain. The key after "on" is not looked up yet, as it may be
        // defined further down the legend; BuildCells resolves it.
        if (words[next] != "on" || next + 2 != words.size()) {
            Fail(line, "after a marker only 'on KEY' may follow");
        }
        entry.onKey = words[next + 1];
    }
    legend_[key] = entry;
}

// Reads an enemy or item listed on its own line. The record is only queued here; whether its slot
// is free is settled by AssignSlots once the whole source has been read.
void Reader::EntityLine(int line, const std::vector<std::string>& words)
{
    const bool isEnemy = words[0] == "enemy";
    // Words that must be present, counting the keyword: enemy, kind, position and facing, or item,
    // kind and position. Option pairs start at this index.
    const std::size_t fixed = isEnemy ? 4 : 3;
    if (words.size() < fixed) {
        Fail(line, isEnemy ? "an enemy line is: enemy KIND POSITION left|right [slot N] [used N]"
                           : "an item line is: item KIND POSITION [slot N] [used N]");
    }
    Placement placement;
    placement.line = line;
    std::int32_t kind = 0;
    if (isEnemy ? !ParseEnemyKind(words[1], kind) : !ParseItemKind(words[1], kind)) {
        Fail(line, "unknown kind '" + words[1] + "'");
    }
    std::uint8_t used = 1;
    float x = 0.0f;
    float y = 0.0f;
    Position(line, words[2], x, y);
    std::uint8_t facing = 0;
    if (isEnemy) {
        if (words[3] == "left" || words[3] == "right") {
            facing = words[3] == "right" ? 1 : 0;
        } else {
            // A plain number is accepted too, so a facing byte other than 0 and 1 can still be
            // written in the source.
            const std::int32_t raw = Int(line, words[3]);
            if (raw < 0 || raw > 255) {
                Fail(line, "a facing byte is 0 to 255");
            }
            facing = static_cast<std::uint8_t>(raw);
        }
    }
    // Options come as name and value pairs in either order. When one is repeated, the last value
    // counts.
    for (std::size_t i = fixed; i < words.size(); i += 2) {
        if (i + 1 >= words.size() || (words[i] != "slot" && words[i] != "used")) {
            Fail(line, "only 'slot N' and 'used N' may follow");
        }
        const std::int32_t value = Int(line, words[i + 1]);
        if (words[i] == "slot") {
            if (value < 0 || value >= static_cast<std::int32_t>(ENTITY_RECORD_COUNT)) {
                Fail(line, "slots run from 0 to 99");
            }
            placement.slot = static_cast<std::size_t>(value);
        } else {
            if (value < 0 || value > 255) {
                Fail(line, "a used byte is 0 to 255");
            }
            used = static_cast<std::uint8_t>(value);
        }
    }
    if (isEnemy) {
        placement.enemy = EnemyRecord{used, facing, x, y, kind};
        enemies_.push_back(placement);
    } else {
        placement.item = ItemRecord{used, x, y, kind};
        items_.push_back(placement);
    }
}

// Tells whether a neighbouring cell joins the given terrain on the given layer. BuildCells asks
// this for cells to the right and below as well, so cellEntries_ must be complete first.
bool Reader::IsMass(std::int32_t layer, Terrain terrain, std::int32_t column, std::int32_t row) const
{
    if (column < 0 || column >= level_.width || row < 0 || row >= level_.height) {
        // Ground runs on past the map's edges; lava and bridges do not.
        return terrain == Terrain::MEADOW || terrain == Terrain::CASTLE;
    }
    const LegendEntry* entry = cellEntries_[static_cast<std::size_t>(row) * level_.width + column];
    // Mass applies to any layer and any terrain, whatever pictures the cell itself has.
    if (entry->mass) {
        return true;
    }
    // Layer 1 is index 0 of terrains. An entry with fewer pictures than layers has nothing there,
    // hence the bound test before the comparison.
    const std::size_t index = static_cast<std::size_t>(layer - 1);
    return index < entry->terrains.size() && entry->terrains[index] == terrain;
}

// Works in two passes over the map. The first finds the meaning of each cell and collects the
// markers; the second writes types and pictures, which needs the neighbours' meanings from the
// first. Read must have set the size and allocated the cells beforehand.
void Reader::BuildCells()
{
    const std::int32_t pictureLayers = level_.layerCount - 1;
    cellEntries_.resize(static_cast<std::size_t>(level_.width) * level_.height);
    // Stands under a marker without "on KEY": type 0 and no pictures. It is static because
    // cellEntries_ keeps pointers to it after this function returns.
    static const LegendEntry blank;
    std::vector<std::pair<std::int32_t, std::int32_t>> starts;
    std::vector<std::pair<std::int32_t, std::int32_t>> checkpoints;
    // Markers in reading order of a side-scroller: column by column, each from the top.
    for (std::int32_t column = 0; column < level_.width; ++column) {
        for (std::int32_t row = 0; row < level_.height; ++row) {
            const int line = mapLine_ + 1 + row;
            // With keys two characters wide, column 3 is characters 6 and 7 of the row.
            const std::string key = rows_[static_cast<std::size_t>(row)].substr(
                static_cast<std::size_t>(column) * keyWidth_, static_cast<std::size_t>(keyWidth_));
            const auto found = legend_.find(key);
            if (found == legend_.end()) {
                Fail(line, "key '" + key + "' of column " + std::to_string(column) + " is not in the legend");
            }
            const LegendEntry* entry = &found->second;
            if (entry->kind != EntryKind::CELL) {
                const float x = static_cast<float>(column * CELL_PIXELS);
                const float y = static_cast<float>(row * CELL_PIXELS);
                Placement placement;
                placement.line = line;
                if (entry->kind == EntryKind::ENEMY) {
                    placement.enemy = EnemyRecord{1, entry->facing, x, y, entry->entityKind};
                    enemies_.push_back(placement);
                } else if (entry->kind == EntryKind::ITEM) {
                    placement.item = ItemRecord{1, x, y, entry->entityKind};
                    items_.push_back(placement);
                } else {
                    (entry->kind == EntryKind::START ? starts : checkpoints).emplace_back(column, row);
                }
                // From here on the marker counts as the cell beneath it, for its type, its
                // pictures and its neighbours' terrain alike.
                if (entry->onKey.empty()) {
                    entry = &blank;
                } else {
                    const auto base = legend_.find(entry->onKey);
                    // The base must itself be a cell key. A marker placed on a marker is refused,
                    // so one lookup is enough.
                    if (base == legend_.end() || base->second.kind != EntryKind::CELL) {
                        Fail(entry->line, "'on " + entry->onKey + "' names no cell key");
                    }
                    entry = &base->second;
                }
            }
            // Code i is written to layer i + 1, so a level of 3 layers has room for 2 codes.
            // Without this test the second pass would write past the last layer.
            if (static_cast<std::int32_t>(entry->codes.size()) > pictureLayers) {
                Fail(entry->line, "more picture codes than the level has picture layers");
            }
            cellEntries_[static_cast<std::size_t>(row) * level_.width + column] = entry;
        }
    }
    // Turns a single start or checkpoint marker into a pixel position. No marker is fine here,
    // since the header may have given the position; two markers, or a marker besides a header
    // line, are an error.
    const auto takeMarker = [&](const std::vector<std::pair<std::int32_t, std::int32_t>>& found, bool& set,
                                float& x, float& y, const char* what) {
        if (found.empty()) {
            return;
        }
        if (found.size() > 1 || set) {
            Fail(mapLine_, std::string("more than one ") + what);
        }
        set = true;
        x = static_cast<float>(found[0].first * CELL_PIXELS);
        y = static_cast<float>(found[0].second * CELL_PIXELS);
    };
    takeMarker(starts, startSet_, level_.startX, level_.startY, "start");
    takeMarker(checkpoints, checkpointSet_, level_.checkpointX, level_.checkpointY, "checkpoint");

    for (std::int32_t column = 0; column < level_.width; ++column) {
        for (std::int32_t row = 0; row < level_.height; ++row) {
            const LegendEntry& entry = *cellEntries_[static_cast<std::size_t>(row) * level_.width + column];
            level_.SetCell(0, column, row, entry.type);
            // Layers beyond the entry's codes keep the 0 that Read filled in.
            for (std::size_t i = 0; i < entry.codes.size(); ++i) {
                const std::int32_t layer = static_cast<std::int32_t>(i) + 1;
                std::int32_t code = entry.codes[i];
                if (entry.terrains[i] != Terrain::NONE) {
                    const Terrain terrain = entry.terrains[i];
                    // The eight or fewer cells that matter are reduced to yes or no for this
                    // terrain on this layer, and AutoPicture picks the picture from that pattern
                    // alone.
                    Neighbours around;
                    around.up = IsMass(layer, terrain, column, row - 1);
                    around.down = IsMass(layer, terrain, column, row + 1);
                    around.left = IsMass(layer, terrain, column - 1, row);
                    around.right = IsMass(layer, terrain, column + 1, row);
                    around.upLeft = IsMass(layer, terrain, column - 1, row - 1);
                    around.upRight = IsMass(layer, terrain, column + 1, row - 1);
                    code = AutoPicture(terrain, around);
                }
                level_.SetCell(layer, column, row, code);
            }
        }
    }
}

template <typename Record>
void Reader::AssignSlots(std::vector<Placement>& placements, std::array<Record, ENTITY_RECORD_COUNT>& records,
                         Record Placement::*member, const char* what)
{
    // Named slots are handed out before the others, so an entry without a slot can never take one
    // that a later line asks for. With three entries of which only the second says "slot 0", the
    // first gets 1 and the third gets 2.
    std::array<bool, ENTITY_RECORD_COUNT> taken{};
    for (const Placement& placement : placements) {
        if (placement.slot) {
            if (taken[*placement.slot]) {
                Fail(placement.line, std::string("a second ") + what + " in slot " + std::to_string(*placement.slot));
            }
            taken[*placement.slot] = true;
            records[*placement.slot] = placement.*member;
        }
    }
    // Only moves forward, so entries without a slot keep their order: those listed on lines come
    // first, then the map's markers column by column, because BuildCells adds its markers after
    // all lines are read.
    std::size_t next = 0;
    for (const Placement& placement : placements) {
        if (placement.slot) {
            continue;
        }
        while (next < ENTITY_RECORD_COUNT && taken[next]) {
            ++next;
        }
        if (next == ENTITY_RECORD_COUNT) {
            Fail(placement.line, std::string("more than 100 ") + what + " records");
        }
        taken[next] = true;
        records[next] = placement.*member;
    }
}

// Sorts the lines into sections first, then settles the size, builds the cells and fills the
// slots. The later steps wait for the end of the text because enemy and item lines may also follow
// the map.
LevelData Reader::Read()
{
    std::istringstream in(text_);
    std::string line;
    int number = 0;
    enum class Section { BODY, LEGEND, MAP } section = Section::BODY;
    bool mapSeen = false;
    while (std::getline(in, line)) {
        ++number;
        // Drops the carriage return of a Windows line ending, which would otherwise count as part
        // of a map row and spoil its length.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Tested before blank lines and comments are skipped: within the map a blank line is the
        // end mark, and a row that begins with two slashes is still a row.
        if (section == Section::MAP) {
            if (IsBlankLine(line)) {
                section = Section::BODY;
            } else {
                rows_.push_back(line);
            }
            continue;
        }
        if (IsBlankLine(line) || IsComment(line)) {
            continue;
        }
        const std::vector<std::string> words = Words(line);
        // A lone "map" ends the legend without ambiguity, since a legend line needs both a key and
        // a meaning.
        if (words.size() == 1 && words[0] == "map" && (section == Section::LEGEND || legend_.empty())) {
            if (mapSeen) {
                Fail(number, "a second map");
            }
            mapSeen = true;
            mapLine_ = number;
            section = Section::MAP;
            continue;
        }
        // The legend stays open until the map begins, so header, enemy and item lines belong
        // before it or after the map.
        if (section == Section::LEGEND) {
            LegendLine(number, line);
            continue;
        }
        if (words.size() == 1 && words[0] == "legend") {
            section = Section::LEGEND;
            continue;
        }
        HeaderLine(number, words);
    }

    if (mapSeen) {
        if (rows_.empty()) {
            Fail(mapLine_, "the map has no rows");
        }
        // Row lengths are in characters, not cells. Rows of 40 characters with a key width of 2
        // make 20 columns, while 41 would leave half a key and fail.
        const std::size_t length = rows_[0].size();
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].size() != length || length % static_cast<std::size_t>(keyWidth_) != 0) {
                Fail(mapLine_ + 1 + static_cast<int>(i), "every map row must be as long as the first, in whole keys");
            }
        }
        level_.width = static_cast<std::int32_t>(length) / keyWidth_;
        level_.height = static_cast<std::int32_t>(rows_.size());
        if (size_ && (size_->first != level_.width || size_->second != level_.height)) {
            Fail(mapLine_, "the map is " + std::to_string(level_.width) + "x" + std::to_string(level_.height) +
                               ", not the size given");
        }
    } else {
        if (!size_) {
            Fail(number, "no map and no size");
        }
        level_.width = size_->first;
        level_.height = size_->second;
    }
    std::size_t cellCount = 0;
    if (!LevelCellCount(level_.layerCount, level_.width, level_.height, cellCount)) {
        Fail(number, "too many cells");
    }
    if (cellCount > 0 && !mapSeen) {
        Fail(number, "the level has cells but no map");
    }
    // A map has at least one row and one column by now, so a count of 0 can only come from the
    // layer count.
    if (cellCount == 0 && mapSeen) {
        Fail(mapLine_, "a map for a level whose layer count is below 1");
    }
    // Must come before BuildCells, which writes into these cells and leaves the layers it has no
    // picture for at 0.
    level_.cells.assign(cellCount, 0);
    if (cellCount > 0) {
        BuildCells();
    }
    // Tested only now because markers found by BuildCells may have supplied either position.
    if (!startSet_ || !checkpointSet_) {
        Fail(number, !startSet_ ? "no start" : "no checkpoint");
    }
    AssignSlots(enemies_, level_.enemies, &Placement::enemy, "enemy");
    AssignSlots(items_, level_.items, &Placement::item, "item");
    return level_;
}

}  // namespace

// Uses a fresh Reader for each call, so nothing carries over between sources. Any fault in the
// text leaves as a LevelTextError, and no partly read level is returned.
LevelData ParseLevelText(const std::string& text, const std::string& sourceName)
{
    Reader reader(text, sourceName);
    return reader.Read();
}
