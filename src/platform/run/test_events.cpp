// The test-only event stream: opened once on first use, appended to with single writes.
#include "platform/run/test_events.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/run/frame_clock.h"

const char* const TEST_EVENTS_VARIABLE = "BRELLOX_EVENTS";

namespace {

constexpr int NOT_OPENED = -2;
constexpr int TURNED_OFF = -1;
// Room for a kind and a detail as long as the longest path.
constexpr std::size_t MAX_LINE = 4200;

int eventsFd = NOT_OPENED;
const char* lastMode = nullptr;

int OpenEventsFile()
{
    const char* path = std::getenv(TEST_EVENTS_VARIABLE);
    if (path == nullptr || path[0] == '\0') {
        return TURNED_OFF;
    }
    // Not followed through a link, never waiting on a FIFO's reader, not inherited by children.
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    return fd < 0 ? TURNED_OFF : fd;
}

}  // namespace

void EmitEvent(const char* kind, const char* detail)
{
    if (eventsFd == NOT_OPENED) {
        eventsFd = OpenEventsFile();
    }
    if (eventsFd == TURNED_OFF) {
        return;
    }
    char line[MAX_LINE];
    const long tick = static_cast<long>(tickCount.load());
    const int length = std::snprintf(line, sizeof(line), "%ld %s %s\n", tick, kind, detail);
    if (length <= 0) {
        return;
    }
    std::size_t size = static_cast<std::size_t>(length);
    if (size >= sizeof(line)) {
        size = sizeof(line) - 1;
        line[size - 1] = '\n';
    }
    // One write per line, so that a reader never sees half a line; a failed write only loses
    // this event, and the game goes on as without the stream.
    const ssize_t written = write(eventsFd, line, size);
    static_cast<void>(written);
}

void EmitEvent(const char* kind, std::int32_t detail)
{
    EmitEvent(kind, std::to_string(detail).c_str());
}

void EmitModeEntered(const char* name)
{
    if (lastMode != nullptr && std::strcmp(lastMode, name) == 0) {
        return;
    }
    lastMode = name;
    EmitEvent("mode", name);
}
