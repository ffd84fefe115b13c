// The test-only event stream: opened once on first use, appended to with single writes.
#include "platform/run/test_events.h"

#include <fcntl.h>
#include <sys/stat.h>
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
// Enough of a file's start to hold the tick and the kind of its first event.
constexpr std::size_t EVENT_START_BYTES = 64;

int eventsFd = NOT_OPENED;
const char* lastMode = nullptr;

// The start of a stream this game wrote: "<tick> <kind> ", the tick in decimal, perhaps negative.
bool StartsWithAnEvent(const char* bytes, std::size_t size)
{
    std::size_t i = size > 0 && bytes[0] == '-' ? 1 : 0;
    const std::size_t digits = i;
    while (i < size && bytes[i] >= '0' && bytes[i] <= '9') {
        ++i;
    }
    if (i == digits || i >= size || bytes[i++] != ' ') {
        return false;
    }
    const std::size_t kind = i;
    while (i < size && ((bytes[i] >= 'a' && bytes[i] <= 'z') || bytes[i] == '_')) {
        ++i;
    }
    return i > kind && i < size && bytes[i] == ' ';
}

// Appending is safe only to a file of events: a new or empty one, or one that already holds
// events. A FIFO holds nothing that could be damaged. Any other file (a player's progress, a
// level) is left alone.
bool TakesEvents(int fd, const char* path)
{
    struct stat opened {};
    if (fstat(fd, &opened) != 0) {
        return false;
    }
    if (S_ISFIFO(opened.st_mode)) {
        return true;
    }
    if (!S_ISREG(opened.st_mode)) {
        return false;
    }
    if (opened.st_size == 0) {
        return true;
    }
    const int reader = open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (reader < 0) {
        return false;
    }
    struct stat named {};
    char start[EVENT_START_BYTES];
    const ssize_t got = fstat(reader, &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev
                            ? pread(reader, start, sizeof(start), 0)
                            : -1;
    close(reader);
    return got > 0 && StartsWithAnEvent(start, static_cast<std::size_t>(got));
}

int OpenEventsFile()
{
    const char* path = std::getenv(TEST_EVENTS_VARIABLE);
    if (path == nullptr || path[0] == '\0') {
        return TURNED_OFF;
    }
    // Not followed through a link, never waiting on a FIFO's reader, not inherited by children.
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        return TURNED_OFF;
    }
    if (!TakesEvents(fd, path)) {
        close(fd);
        std::fprintf(stderr, "%s names %s, which is no file of events: no events are written\n",
                     TEST_EVENTS_VARIABLE, path);
        return TURNED_OFF;
    }
    return fd;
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
