// The "key = value" text of the player's files: lines, '#' comments, and the lines that are not.
#pragma once

#include <string>
#include <vector>

struct KeyValueLine {
    int number;  // from 1, as an editor shows it
    std::string key;
    std::string value;
};

// Splits `text` into its key = value lines, both sides trimmed; blank lines and lines starting
// with '#' are skipped, and so is a UTF-8 byte-order mark before the first. A line holding a control byte or lacking '=' or a key is not taken: a
// complaint "line N: ..." is added for it instead.
std::vector<KeyValueLine> SplitKeyValueText(const std::string& text, std::vector<std::string>& complaints);

// A file of one kind of the game's own: at least one key that `known` takes, and no line that is
// neither "key = value" nor a comment (values are not judged). Anything else is not to be saved
// over: it may be a file the player keeps for another purpose.
bool IsKeyValueFileOf(const std::string& text, bool (*known)(const std::string& key));

// Reads a whole decimal number in [low, high]; false for anything else ("", "3x", "+", "99999999999").
bool ParseBoundedNumber(const std::string& text, int low, int high, int& value);
