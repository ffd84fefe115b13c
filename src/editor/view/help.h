// The key help (H): every key and mouse action of the editor on one panel.
#pragma once

#include <string>
#include <vector>

struct BITMAP;

// A line as the help shows it: the keys column and what they do.
struct HelpText {
    std::string keys;
    std::string action;
};

// The help's lines, from the key table: each line of its layout with the labels of its keys.
std::vector<HelpText> EditorHelpLines();

// The play keys as bound, for the help's last line: "Left / Right walk, Space jumps, P pauses".
std::string TestPlayKeys();
void DrawHelp(BITMAP* bitmap);
