// The key help (H): every key, button and the wheel of the editor on one panel, in groups.
#pragma once

#include <string>
#include <vector>

struct BITMAP;
struct HelpLine;

// A line as the help shows it: the keys column and what they do; a group's heading has no keys.
struct HelpText {
    std::string keys;
    std::string action;
    bool heading = false;
};

// The keys column of one line: the labels of the key table's rows that point to it.
std::string HelpKeys(const HelpLine& line);
// The help's lines from the key table: each group's heading, then its lines with their keys.
std::vector<HelpText> EditorHelpLines();

// The play keys as bound, for the help's last line: "Left / Right walk, Space jumps, P pauses".
std::string TestPlayKeys();
void DrawHelp(BITMAP* bitmap);
