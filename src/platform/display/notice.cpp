// Notices: lines kept for a few seconds of ticks and drawn in a framed box over each picture.
#include "platform/display/notice.h"

#include <allegro.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/run/frame_clock.h"
#include "platform/run/log.h"

namespace {

struct Notice {
    std::string text;
    std::int32_t shownAt;
};

// More at once than this are not read anyway; the oldest make room.
constexpr std::size_t MAX_NOTICES = 3;
constexpr int BOTTOM_MARGIN = 1;
constexpr int SIDE_MARGIN = 24;
constexpr int PADDING = 4;
constexpr int LINE_GAP = 3;

std::vector<Notice> notices;
unsigned stamp = 0;

// Forgets the notices whose time is up; the stamp moves when one goes.
void DropExpired()
{
    const std::int32_t now = tickCount.load();
    const auto expired = [now](const Notice& notice) { return now - notice.shownAt >= NOTICE_TICKS; };
    const auto end = std::remove_if(notices.begin(), notices.end(), expired);
    if (end != notices.end()) {
        notices.erase(end, notices.end());
        ++stamp;
    }
}

// The words of `text` in lines no wider than `width`; a single word wider than that stands alone.
std::vector<std::string> WrappedLines(FONT* face, const std::string& text, int width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && text_length(face, longer.c_str()) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        at = end + 1;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

void ShowNotice(const std::string& text)
{
    notices.erase(std::remove_if(notices.begin(), notices.end(),
                                 [&text](const Notice& notice) { return notice.text == text; }),
                  notices.end());
    if (notices.size() >= MAX_NOTICES) {
        notices.erase(notices.begin());
    }
    notices.push_back({text, tickCount.load()});
    ++stamp;
}

void ReportFailedSave(const std::string& text)
{
    ReportFailedSave(text, text);
}

void ReportFailedSave(const std::string& shown, const std::string& logged)
{
    WriteLog("*** ERROR : %s ***\n", logged.c_str());
    NoteRunError();
    ShowNotice(shown);
}

void DrawNotices(BITMAP* frame)
{
    DropExpired();
    if (notices.empty() || frame == nullptr) {
        return;
    }
    FONT* face = font;
    const int lineHeight = text_height(face) + LINE_GAP;
    std::vector<std::string> lines;
    for (const Notice& notice : notices) {
        for (const std::string& line : WrappedLines(face, notice.text, frame->w - 2 * (SIDE_MARGIN + PADDING))) {
            lines.push_back(line);
        }
    }
    int widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, text_length(face, line.c_str()));
    }
    // The menus' black, framed in their gold, as the game's own screens are.
    const int boxWidth = widest + 2 * PADDING;
    const int boxHeight = static_cast<int>(lines.size()) * lineHeight - LINE_GAP + 2 * PADDING;
    const int left = (frame->w - boxWidth) / 2;
    const int top = frame->h - BOTTOM_MARGIN - boxHeight;
    rectfill(frame, left, top, left + boxWidth - 1, top + boxHeight - 1, makecol(0, 0, 0));
    rect(frame, left, top, left + boxWidth - 1, top + boxHeight - 1, makecol(200, 140, 50));
    int y = top + PADDING;
    for (const std::string& line : lines) {
        textout_centre_ex(frame, face, line.c_str(), frame->w / 2, y, makecol(255, 220, 90), -1);
        y += lineHeight;
    }
}

unsigned NoticeStamp()
{
    DropExpired();
    return stamp;
}

std::vector<std::string> NoticesShowing()
{
    DropExpired();
    std::vector<std::string> texts;
    for (const Notice& notice : notices) {
        texts.push_back(notice.text);
    }
    return texts;
}

void ClearNotices()
{
    notices.clear();
    ++stamp;
}
