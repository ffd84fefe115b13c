// Fuzzes a pack's progress reader: any text reads without a fault, the progress it gives is written
// as text that reads back without a complaint to the same text (Format, Parse, Format), and merging
// two copies' records keeps the better of each kind whichever comes first.
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "session/pack_progress.h"

namespace {

PackProgress Parsed(const std::string& text)
{
    PackProgress progress;
    std::vector<std::string> complaints;
    ParsePackProgress(text, progress, complaints);
    return progress;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string text = FormatPackProgress(Parsed(input));
    PackProgress again;
    std::vector<std::string> none;
    ParsePackProgress(text, again, none);
    if (!none.empty()) {
        FuzzFailure("a written file has a line the reader does not take");
    }
    if (FormatPackProgress(again) != text) {
        FuzzFailure("a written file reads back differently");
    }

    // The input's two halves as two copies' files: a merge goes either way, and again changes nothing.
    const PackProgress first = Parsed(input.substr(0, size / 2));
    const PackProgress second = Parsed(input.substr(size / 2));
    PackProgress oneWay = first;
    MergePackProgress(second, oneWay);
    PackProgress otherWay = second;
    MergePackProgress(first, otherWay);
    if (FormatPackProgress(oneWay) != FormatPackProgress(otherWay)) {
        FuzzFailure("a merge depends on which copy saved first");
    }
    PackProgress twice = oneWay;
    MergePackProgress(first, twice);
    MergePackProgress(second, twice);
    if (FormatPackProgress(twice) != FormatPackProgress(oneWay)) {
        FuzzFailure("merging again changed the progress");
    }
    return 0;
}
