// Short lines over the screen the player is on, for a few seconds and never a box that waits: a
// save that failed, and the like.
#pragma once

#include <string>
#include <vector>

struct BITMAP;

// About four seconds of the game's ticks.
constexpr int NOTICE_TICKS = 120;

// Shows `text` from the next picture on; a line already showing is shown anew rather than twice.
void ShowNotice(const std::string& text);

// A save that failed: `text` says what was not saved and why. It goes to the run log as an error,
// the log's end then does not say the run had no errors, and the player sees it as a notice.
void ReportFailedSave(const std::string& text);
// The same, with a longer line for the log (the whole path, say) than the player is shown.
void ReportFailedSave(const std::string& shown, const std::string& logged);

// Draws the notices still showing at the bottom of `frame`, in the menus' black and gold in the
// library's small font (below the high-score table's last row); PresentFrame does it for every
// picture it shows, so every screen shows them.
void DrawNotices(BITMAP* frame);

// Changes whenever what DrawNotices would draw changes: a screen that redraws only on a change
// (a menu, a table waiting for a key) compares it to know when to draw again.
unsigned NoticeStamp();

// The lines showing now, oldest first; and none at all (a new run, tests).
std::vector<std::string> NoticesShowing();
void ClearNotices();
