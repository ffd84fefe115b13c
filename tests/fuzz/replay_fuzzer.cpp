// Fuzzes the replay reader: any bytes are either refused with a reason or read as a replay that is
// written back as exactly those bytes.
#include <string>

#include "fuzz_files.h"
#include "session/replay_file.h"

namespace {

std::string replayPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    replayPath = ScratchPath("run.brxreplay");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteScratchFile(replayPath, data, size);
    Replay replay;
    std::string reason;
    if (!ReadReplayFile(replayPath, replay, reason)) {
        if (reason.empty()) {
            FuzzFailure("a refusal without a reason");
        }
        return 0;
    }
    if (EncodeReplay(replay) != std::vector<std::uint8_t>(data, data + size)) {
        FuzzFailure("a replay read is written back differently");
    }
    if (ReplayPlayTicks(replay.runs) > replay.header.ticks) {
        FuzzFailure("more ticks of play than ticks");
    }
    return 0;
}
