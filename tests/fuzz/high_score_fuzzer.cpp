// Fuzzes the high-score file reader: any text reads as ten rows, the table it gives is written as
// exactly ten lines that read back to the same table, and a new score can enter and be saved.
#include <algorithm>
#include <cstring>

#include "frontend/high_score_table.h"
#include "fuzz_files.h"

namespace {

std::string tablePath;
std::string savedPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tablePath = ScratchPath("highscores.dat");
    savedPath = ScratchPath("saved.dat");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteScratchFile(tablePath, data, size);
    HighScoreTable table;
    if (!ReadHighScoreFile(tablePath.c_str(), table)) {
        FuzzFailure("an existing file was not read");
    }
    const std::string text = FormatHighScores(table);
    if (std::count(text.begin(), text.end(), '\n') != HIGH_SCORE_COUNT) {
        FuzzFailure("the table is not written as ten lines");
    }
    if (FormatHighScores(ParseHighScores(text)) != text) {
        FuzzFailure("a written table reads back differently");
    }

    // A score taken from the input enters wherever the slot rule puts it.
    std::int32_t score = 0;
    std::memcpy(&score, data, std::min(size, sizeof(score)));
    const int slot = FindHighScoreSlot(table, score);
    if (slot < 0 || slot > HIGH_SCORE_COUNT || (score <= 0 && slot != HIGH_SCORE_COUNT)) {
        FuzzFailure("slot out of range");
    }
    if (slot == HIGH_SCORE_COUNT) {
        return 0;
    }
    InsertHighScore(table, slot, "FUZZ", score, 1);
    if (!WriteHighScoreFile(savedPath.c_str(), table)) {
        FuzzFailure("a table could not be saved");
    }
    HighScoreTable saved;
    if (!ReadHighScoreFile(savedPath.c_str(), saved) || saved.names[slot] != "FUZZ" ||
        saved.scores[slot] != score || FormatHighScores(saved) != FormatHighScores(table)) {
        FuzzFailure("the saved table reads back differently");
    }
    return 0;
}
