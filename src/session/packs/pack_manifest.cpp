// A level pack's manifest, pack.ini: its id, version, words about it and its levels in play order.
#include "session/packs/pack_manifest.h"

#include <cstring>
#include <set>

#include "platform/files/key_value_text.h"
#include "platform/files/player_file_read.h"

namespace {

// The two kinds the level reader takes wherever a level is read: a level file and a Tiled map.
constexpr const char* LEVEL_EXTENSIONS[] = {".map", ".tmx"};
// A comma is not among them, so a name that passes cannot split the levels list in two. Slash,
// backslash and colon are absent as well, and a name holding one fails IsPackFileName.
constexpr const char* NAME_SIGNS = " ._-+()";
// With the three dots added on a cut, a printed name comes to 83 characters at most.
constexpr std::size_t PRINTED_NAME_LENGTH = 80;

// The values double as indexes into FIELDS and into the arrays of ParsePackManifest, so they must
// stand in the same order as the rows there, with COUNT last.
enum class Field { ID, VERSION, TITLE, AUTHOR, LICENCE, DESCRIPTION, LEVELS, COUNT };

// `required` is about the key being there at all; whether its value may be empty is decided in
// FieldFaults.
struct FieldSpec {
    const char* key;
    bool required;
};

// In the order the writer puts them.
const FieldSpec FIELDS[] = {
    {"id", true},       {"version", true},      {"title", true},  {"author", true},
    {"licence", true},  {"description", false}, {"levels", true},
};
constexpr std::size_t FIELD_COUNT = static_cast<std::size_t>(Field::COUNT);
// This catches a row too many or too few, but not two rows swapped: the order has to be kept by
// hand.
static_assert(sizeof(FIELDS) / sizeof(FIELDS[0]) == FIELD_COUNT, "one row per field");

// Plain ASCII ranges, so the answer does not change with the locale.
bool IsLowerOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsLetterOrDigit(char c)
{
    return IsLowerOrDigit(c) || (c >= 'A' && c <= 'Z');
}

bool HoldsControlByte(const std::string& text)
{
    for (char c : text) {
        // Where char is signed, a byte from 0x80 up is negative and would pass for a control byte;
        // as unsigned it does not, so UTF-8 text gets through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

// A title, author, licence or description: one line of text, as the reader gives it back.
std::string TextFault(const char* key, const std::string& value, std::size_t maxLength, bool mayBeEmpty)
{
    const std::string name = key;
    // Only the first fault found is told. Empty text returns here, which front() and back() below
    // depend on.
    if (value.empty()) {
        return mayBeEmpty ? "" : name + " is empty";
    }
    // size() counts bytes: a letter that takes two bytes in UTF-8 counts twice.
    if (value.size() > maxLength) {
        return name + " is longer than " + std::to_string(maxLength) + " characters";
    }
    if (HoldsControlByte(value)) {
        return name + " holds a control character";
    }
    if (value.front() == ' ' || value.back() == ' ') {
        return name + " begins or ends with a space";
    }
    return "";
}

std::vector<std::string> LevelFaults(const std::vector<std::string>& levels)
{
    std::vector<std::string> faults;
    if (levels.empty()) {
        faults.push_back("levels names no level");
    } else if (levels.size() > MAX_PACK_LEVELS) {
        faults.push_back("levels names " + std::to_string(levels.size()) + " levels, at most " +
                         std::to_string(MAX_PACK_LEVELS));
    }
    // Holds only names that passed the two tests before it. For "a.map, b.map, a.map" the third
    // insert fails, giving one fault; a name that is no plain file name gets that fault each time
    // it is listed.
    std::set<std::string> seen;
    for (const std::string& level : levels) {
        const std::string quoted = "'" + PrintablePackName(level) + "'";
        if (!IsPackFileName(level)) {
            faults.push_back("levels: " + quoted + " is not a plain file name");
        } else if (!IsPackLevelName(level)) {
            faults.push_back("levels: " + quoted + " is not a level file (.map or .tmx)");
        } else if (!seen.insert(level).second) {
            faults.push_back("levels: " + quoted + " is listed twice");
        }
    }
    return faults;
}

// The faults of one field of a manifest whose values have been taken in.
std::vector<std::string> FieldFaults(Field field, const PackManifest& manifest)
{
    std::string fault;
    switch (field) {
    case Field::ID:
        if (manifest.id.empty()) {
            fault = "id is empty";
        } else if (!IsPackId(manifest.id)) {
            fault = "id '" + PrintablePackName(manifest.id) + "' is not 1 to " + std::to_string(MAX_PACK_ID_LENGTH) +
                    " lower-case letters, digits and '-' (not starting with '-')";
        }
        break;
    case Field::VERSION:
        // A parsed version has met these bounds in TakeValue already; the test matters to
        // PackManifestFaults, whose manifest may never have been text.
        if (manifest.version < 0 || manifest.version > MAX_PACK_VERSION) {
            fault = "version " + std::to_string(manifest.version) + " is not a whole number from 0 to " +
                    std::to_string(MAX_PACK_VERSION);
        }
        break;
    case Field::TITLE:
        fault = TextFault("title", manifest.title, MAX_PACK_TEXT_LENGTH, false);
        break;
    case Field::AUTHOR:
        fault = TextFault("author", manifest.author, MAX_PACK_TEXT_LENGTH, false);
        break;
    case Field::LICENCE:
        fault = TextFault("licence", manifest.licence, MAX_PACK_TEXT_LENGTH, false);
        break;
    case Field::DESCRIPTION:
        fault = TextFault("description", manifest.description, MAX_PACK_DESCRIPTION_LENGTH, true);
        break;
    case Field::LEVELS:
        // Returned directly, as this field can have several faults where the others have one at
        // most.
        return LevelFaults(manifest.levels);
    case Field::COUNT:
        break;
    }
    return fault.empty() ? std::vector<std::string>{} : std::vector<std::string>{fault};
}

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    // Once `first` is found there is a last one too, so no second test is needed. For " a.map "
    // they are 1 and 5, which gives a length of 5.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The value of `levels`; an empty name between commas is a fault of its own.
std::vector<std::string> SplitLevels(const std::string& value, bool& emptyName)
{
    std::vector<std::string> levels;
    emptyName = false;
    // An empty value is no levels rather than an empty name, so it is left to LevelFaults to say
    // that no level is named.
    if (value.empty()) {
        return levels;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        // For "a.map, b.map" the comma is at 5: the first piece is 5 long, and the next starts at
        // 6 and runs to the end. After a trailing comma `start` equals the size, where substr
        // still gives an empty piece, and that sets `emptyName`.
        const std::size_t length = comma == std::string::npos ? std::string::npos : comma - start;
        const std::string name = Trim(value.substr(start, length));
        if (name.empty()) {
            emptyName = true;
        } else {
            levels.push_back(name);
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return levels;
}

// Takes one field's text into the manifest; false with the fault when it cannot be read at all.
bool TakeValue(Field field, const std::string& value, PackManifest& manifest, std::string& fault)
{
    // Only version and levels can fail here. The other texts are taken as they come and judged
    // afterwards by FieldFaults.
    switch (field) {
    case Field::ID:
        manifest.id = value;
        break;
    case Field::VERSION:
        if (!ParseBoundedNumber(value, 0, MAX_PACK_VERSION, manifest.version)) {
            fault = "version '" + PrintablePackName(value) + "' is not a whole number from 0 to " +
                    std::to_string(MAX_PACK_VERSION);
            return false;
        }
        break;
    case Field::TITLE:
        manifest.title = value;
        break;
    case Field::AUTHOR:
        manifest.author = value;
        break;
    case Field::LICENCE:
        manifest.licence = value;
        break;
    case Field::DESCRIPTION:
        manifest.description = value;
        break;
    case Field::LEVELS: {
        bool emptyName = false;
        manifest.levels = SplitLevels(value, emptyName);
        if (emptyName && !value.empty()) {
            // The names that were found are already in the manifest, but the false return keeps
            // the parser from judging them further.
            fault = "levels: an empty name between commas";
            return false;
        }
        break;
    }
    case Field::COUNT:
        break;
    }
    return true;
}

}  // namespace

// The id also names the pack's folder. "meadow-2" passes; "Meadow", "-meadow" and an empty id do
// not. The empty test has to come before id[0].
bool IsPackId(const std::string& id)
{
    if (id.empty() || id.size() > MAX_PACK_ID_LENGTH || id[0] == '-') {
        return false;
    }
    for (char c : id) {
        if (!IsLowerOrDigit(c) && c != '-') {
            return false;
        }
    }
    return true;
}

bool IsPackFileName(const std::string& name)
{
    if (name.empty() || name.size() > MAX_PACK_FILE_NAME_LENGTH) {
        return false;
    }
    const char first = name.front();
    const char last = name.back();
    // The leading dot rules out "." and ".." as well as hidden files. Windows drops a dot or space
    // at the end of a name, so two different names could otherwise meet in one file there.
    if (first == '.' || first == '-' || first == ' ' || last == ' ' || last == '.') {
        return false;
    }
    for (char c : name) {
        if (!IsLetterOrDigit(c) && std::strchr(NAME_SIGNS, c) == nullptr) {
            return false;
        }
    }
    return true;
}

bool IsPackLevelName(const std::string& name)
{
    if (!IsPackFileName(name)) {
        return false;
    }
    for (const char* extension : LEVEL_EXTENSIONS) {
        const std::size_t length = std::strlen(extension);
        // The size test comes first so that the subtraction cannot wrap below zero. "meadow.map"
        // is 10 long and is compared from 6. Case counts: "meadow.MAP" is no level name.
        if (name.size() > length && name.compare(name.size() - length, length, extension) == 0) {
            return true;
        }
    }
    return false;
}

std::string PrintablePackName(const std::string& name)
{
    std::string printable;
    for (char c : name) {
        if (printable.size() == PRINTED_NAME_LENGTH) {
            return printable + "...";
        }
        const auto byte = static_cast<unsigned char>(c);
        printable += byte >= 0x20 && byte < 0x7F ? c : '?';
    }
    return printable;
}

// Two passes: the first takes each line's value in, the second judges the fields and finds the
// missing ones. On false the manifest still holds whatever could be read.
bool ParsePackManifest(const std::string& text, PackManifest& manifest, std::vector<std::string>& faults)
{
    manifest = PackManifest{};
    // The caller's list may already hold faults, so success means none were added here, those of
    // SplitKeyValueText included.
    const std::size_t faultsBefore = faults.size();
    const std::vector<KeyValueLine> lines = SplitKeyValueText(text, faults);
    // 0 stands for a key not seen yet, so line numbers have to start above it.
    int lineOf[FIELD_COUNT] = {};
    bool readable[FIELD_COUNT] = {};
    for (const KeyValueLine& line : lines) {
        const std::string where = "line " + std::to_string(line.number) + ": ";
        std::size_t index = 0;
        while (index < FIELD_COUNT && line.key != FIELDS[index].key) {
            ++index;
        }
        if (index == FIELD_COUNT) {
            faults.push_back(where + "unknown key '" + PrintablePackName(line.key) + "'");
            continue;
        }
        // The first line of a key stands: a second "version" is a fault and its value is never
        // taken.
        if (lineOf[index] != 0) {
            faults.push_back(where + FIELDS[index].key + " is given again (first on line " +
                             std::to_string(lineOf[index]) + ")");
            continue;
        }
        // Set before the value is read, so a field with an unreadable value is not also called
        // missing.
        lineOf[index] = line.number;
        std::string fault;
        readable[index] = TakeValue(static_cast<Field>(index), line.value, manifest, fault);
        if (!readable[index]) {
            faults.push_back(where + fault);
        }
    }
    for (std::size_t index = 0; index < FIELD_COUNT; ++index) {
        if (lineOf[index] == 0) {
            if (FIELDS[index].required) {
                faults.push_back(std::string(FIELDS[index].key) + " is missing");
            }
            continue;
        }
        // This field's fault was told in the first pass; judging the half-taken value would add a
        // second one for the same mistake.
        if (!readable[index]) {
            continue;
        }
        const std::string where = "line " + std::to_string(lineOf[index]) + ": ";
        for (const std::string& fault : FieldFaults(static_cast<Field>(index), manifest)) {
            faults.push_back(where + fault);
        }
    }
    return faults.size() == faultsBefore;
}

// For a manifest that did not come from text: there are no line numbers to give, and a required
// text left unset is told as empty rather than missing.
std::vector<std::string> PackManifestFaults(const PackManifest& manifest)
{
    std::vector<std::string> faults;
    for (std::size_t index = 0; index < FIELD_COUNT; ++index) {
        for (const std::string& fault : FieldFaults(static_cast<Field>(index), manifest)) {
            faults.push_back(fault);
        }
    }
    return faults;
}

// The values go out unchecked and unescaped, so a line break in a title would start a line of its
// own. The manifest should have passed its checks first, as the one MakePack hands over has.
std::string FormatPackManifest(const PackManifest& manifest)
{
    std::string levels;
    for (const std::string& level : manifest.levels) {
        // The space after the comma is for the reader's eye; Trim takes it off again in
        // SplitLevels.
        levels += (levels.empty() ? "" : ", ") + level;
    }
    return "# A Brellox level pack: its id and version (which must rise with every change), words\n"
           "# about it, and its level files in play order.\n"
           "id = " + manifest.id + "\n" +
           "version = " + std::to_string(manifest.version) + "\n" +
           "title = " + manifest.title + "\n" +
           "author = " + manifest.author + "\n" +
           "licence = " + manifest.licence + "\n" +
           "description = " + manifest.description + "\n" +
           "levels = " + levels + "\n";
}

bool ReadPackManifestFile(const std::string& path, PackManifest& manifest, std::vector<std::string>& faults)
{
    std::string text;
    const PlayerFileRead read = ReadPlayerFile(path, PACK_MANIFEST_MAX_BYTES, text);
    if (read != PlayerFileRead::READ) {
        // Emptied here too, so that a failed read does not leave the caller with an earlier
        // manifest.
        manifest = PackManifest{};
        faults.push_back(std::string(PACK_MANIFEST_NAME) + " " + DescribePlayerFileRead(read));
        return false;
    }
    return ParsePackManifest(text, manifest, faults);
}

// No faults give an empty text; "id is empty" and "title is missing" give "id is empty; title is
// missing".
std::string JoinFaults(const std::vector<std::string>& faults)
{
    std::string joined;
    for (const std::string& fault : faults) {
        joined += (joined.empty() ? "" : "; ") + fault;
    }
    return joined;
}
