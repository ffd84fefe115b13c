// Fuzzes the progress file reader: any text reads without a fault, the progress it gives is written
// as a file of the game's own that reads back without a complaint to the same text (Format, Parse,
// Format), and merging two records keeps the better of each whichever comes first.
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "session/progress.h"

namespace {

Progress Parsed(const std::string& text)
{
    Progress progress;
    std::vector<std::string> complaints;
    ParseProgress(text, progress, complaints);
    return progress;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const Progress read = Parsed(input);
    const std::string text = FormatProgress(read);
    if (!IsProgressText(text)) {
        FuzzFailure("a written file is not one of the game's own");
    }
    Progress again;
    std::vector<std::string> none;
    ParseProgress(text, again, none);
    if (!none.empty()) {
        FuzzFailure("a written file has a line the reader does not take");
    }
    if (FormatProgress(again) != text) {
        FuzzFailure("a written file reads back differently");
    }

    // The input's two halves as two copies' files: a merge goes either way, and again changes nothing.
    const Progress first = Parsed(input.substr(0, size / 2));
    const Progress second = Parsed(input.substr(size / 2));
    Progress oneWay = first;
    MergeProgress(second, oneWay);
    Progress otherWay = second;
    MergeProgress(first, otherWay);
    if (FormatProgress(oneWay) != FormatProgress(otherWay)) {
        FuzzFailure("a merge depends on which copy saved first");
    }
    Progress twice = oneWay;
    MergeProgress(first, twice);
    MergeProgress(second, twice);
    if (FormatProgress(twice) != FormatProgress(oneWay)) {
        FuzzFailure("merging again changed the progress");
    }
    if (oneWay.reached < first.reached || oneWay.reached < second.reached) {
        FuzzFailure("a merge lost the furthest level reached");
    }
    return 0;
}
