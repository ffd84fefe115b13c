// The library's file selector, message box and a Yes/No question behind the editor's dialog pointers.
#include "editor/view/dialogs.h"

#include <allegro.h>

#include <algorithm>
#include <vector>

#include "platform/display/message_box.h"
#include "platform/display/padded_font.h"
#include "platform/display/presenter.h"

namespace {

// Negative sizes give the selector its classic size rather than stretching it over the screen.
constexpr int CLASSIC_SELECTOR_SIZE = -1;

constexpr int QUESTION_WIDTH = 280;
constexpr int QUESTION_HEIGHT = 80;
constexpr int BUTTON_WIDTH = 80;
constexpr int BUTTON_HEIGHT = 20;
// The box and the question's first line come before the buttons.
constexpr int FIRST_BUTTON = 2;

// The selector's list rows are as high as its font: a blank row above and below each line keeps
// the highlighted row's focus dots off its text.
constexpr int SELECTOR_ROW_PADDING = 1;

int LibraryFileSelect(const char* message, char* path, const char* extensions, int size)
{
    static FONT* const rowFont = MakePaddedFont(font, SELECTOR_ROW_PADDING, SELECTOR_ROW_PADDING);
    FONT* const ownFont = font;
    if (rowFont != nullptr) {
        font = rowFont;
    }
    int confirmed = file_select_ex(message, path, extensions, size, CLASSIC_SELECTOR_SIZE, CLASSIC_SELECTOR_SIZE);
    font = ownFont;
    LeaveLibraryDialog();
    return confirmed;
}

void LibraryMessage(const char* text)
{
    ShowMessageBox(text);
}

struct Answer {
    const char* label;  // '&' marks the key that answers too
    int shortcut;
};

// The question in one line, or in two split at a space when one is wider than `width` pixels.
void SplitQuestion(const char* question, int width, char* first, char* second, int size)
{
    ustrzcpy(first, size, question);
    second[0] = '\0';
    if (text_length(font, first) <= width) {
        return;
    }
    // The last space that leaves the first line narrow enough.
    int cut = -1;
    for (int i = 0; first[i] != '\0'; ++i) {
        if (first[i] != ' ') {
            continue;
        }
        first[i] = '\0';
        const bool fits = text_length(font, first) <= width;
        first[i] = ' ';
        if (!fits) {
            break;
        }
        cut = i;
    }
    if (cut < 0) {
        return;
    }
    ustrzcpy(second, size, first + cut + 1);
    first[cut] = '\0';
}

// Drawn with the library's dialog objects inside the game's picture, one button per answer. The
// last answer has the focus and is Esc's, so an Enter typed in haste loses nothing. Returns the
// index of the answer given.
int PopUpQuestion(const char* question, const Answer* answers, int count)
{
    constexpr int MAX_ANSWERS = 3;
    constexpr int BUTTON_GAP = 16;
    constexpr int TEXT_MARGIN = 16;
    constexpr int LINE_HEIGHT = 12;
    char labels[MAX_ANSWERS][16];
    char firstLine[256];
    char secondLine[256];
    // A long question (a level's name in it) widens the box up to the picture's edges, then takes a
    // second line.
    const int narrowest = count > 2 ? QUESTION_WIDTH + BUTTON_WIDTH : QUESTION_WIDTH;
    const int widest = SCREEN_W - 2 * TEXT_MARGIN;
    SplitQuestion(question, widest - 2 * TEXT_MARGIN, firstLine, secondLine, sizeof(firstLine));
    const int textWidth = std::max(text_length(font, firstLine), text_length(font, secondLine));
    const int width = std::clamp(textWidth + 2 * TEXT_MARGIN, narrowest, widest);
    const int height = secondLine[0] != '\0' ? QUESTION_HEIGHT + LINE_HEIGHT : QUESTION_HEIGHT;
    const int left = (SCREEN_W - width) / 2;
    const int top = (SCREEN_H - height) / 2;
    const int buttonTop = top + height - BUTTON_HEIGHT - 14;
    const int buttonsWidth = count * BUTTON_WIDTH + (count - 1) * BUTTON_GAP * 2;
    std::vector<DIALOG> dialog;
    dialog.push_back({d_shadow_box_proc, left, top, width, height, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr});
    dialog.push_back({d_ctext_proc, SCREEN_W / 2, top + 18, 0, 8, 0, 0, 0, 0, 0, 0, firstLine, nullptr, nullptr});
    int firstButton = FIRST_BUTTON;
    if (secondLine[0] != '\0') {
        dialog.push_back(
            {d_ctext_proc, SCREEN_W / 2, top + 18 + LINE_HEIGHT, 0, 8, 0, 0, 0, 0, 0, 0, secondLine, nullptr, nullptr});
        ++firstButton;
    }
    for (int i = 0; i < count && i < MAX_ANSWERS; ++i) {
        ustrzcpy(labels[i], sizeof(labels[i]), answers[i].label);
        const int x = (SCREEN_W - buttonsWidth) / 2 + i * (BUTTON_WIDTH + BUTTON_GAP * 2);
        dialog.push_back({d_button_proc, x, buttonTop, BUTTON_WIDTH, BUTTON_HEIGHT, 0, 0, answers[i].shortcut, D_EXIT,
                          0, 0, labels[i], nullptr, nullptr});
    }
    dialog.push_back({nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr});
    set_dialog_color(dialog.data(), gui_fg_color, gui_bg_color);
    // Keys typed while editing wait in the library's queue; an old Enter there would answer at once.
    clear_keybuf();
    const int lastButton = firstButton + count - 1;
    const int chosen = popup_dialog(dialog.data(), lastButton);
    LeaveLibraryDialog();
    // Esc closes the dialog with no button: the last, safe answer.
    return chosen >= firstButton && chosen <= lastButton ? chosen - firstButton : count - 1;
}

bool LibraryAsk(const char* question)
{
    const Answer answers[] = {{"&Yes", 'y'}, {"&No", 'n'}};
    return PopUpQuestion(question, answers, 2) == 0;
}

UnsavedAnswer LibraryAskUnsaved(const char* question)
{
    const Answer answers[] = {{"&Save", 's'}, {"&Discard", 'd'}, {"&Cancel", 'c'}};
    const UnsavedAnswer meanings[] = {UNSAVED_SAVE, UNSAVED_DISCARD, UNSAVED_CANCEL};
    return meanings[PopUpQuestion(question, answers, 3)];
}

constexpr int SIZE_DIALOG_WIDTH = 320;
constexpr int SIZE_DIALOG_HEIGHT = 150;
constexpr int SIZE_FIELD_CHARACTERS = 3;

bool LibraryAskMapSize(MapSizeRequest* request)
{
    char title[64];
    char widthText[8 * (SIZE_FIELD_CHARACTERS + 1)];
    char heightText[8 * (SIZE_FIELD_CHARACTERS + 1)];
    char widthLabel[] = "Width:";
    char heightLabel[] = "Height:";
    char keepRight[] = "keep the right edge";
    char keepBottom[] = "keep the bottom edge";
    char ok[] = "OK";
    char cancel[] = "Cancel";
    uszprintf(title, sizeof(title), "Map size: %d-%d x %d-%d cells", MIN_MAP_WIDTH, MAX_MAP_WIDTH, MIN_MAP_HEIGHT,
              MAX_MAP_HEIGHT);
    uszprintf(widthText, sizeof(widthText), "%d", request->width);
    uszprintf(heightText, sizeof(heightText), "%d", request->height);
    const int left = (SCREEN_W - SIZE_DIALOG_WIDTH) / 2;
    const int top = (SCREEN_H - SIZE_DIALOG_HEIGHT) / 2;
    const int field = left + 90;
    enum { S_BOX, S_TITLE, S_WIDTH_LABEL, S_WIDTH, S_HEIGHT_LABEL, S_HEIGHT, S_RIGHT, S_BOTTOM, S_OK, S_CANCEL };
    DIALOG dialog[] = {
        {d_shadow_box_proc, left, top, SIZE_DIALOG_WIDTH, SIZE_DIALOG_HEIGHT, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
        {d_ctext_proc, SCREEN_W / 2, top + 10, 0, 8, 0, 0, 0, 0, 0, 0, title, nullptr, nullptr},
        {d_text_proc, left + 20, top + 34, 0, 8, 0, 0, 0, 0, 0, 0, widthLabel, nullptr, nullptr},
        {d_edit_proc, field, top + 34, 40, 8, 0, 0, 0, 0, SIZE_FIELD_CHARACTERS, 0, widthText, nullptr, nullptr},
        {d_text_proc, left + 20, top + 50, 0, 8, 0, 0, 0, 0, 0, 0, heightLabel, nullptr, nullptr},
        {d_edit_proc, field, top + 50, 40, 8, 0, 0, 0, 0, SIZE_FIELD_CHARACTERS, 0, heightText, nullptr, nullptr},
        {d_check_proc, left + 20, top + 70, 200, 12, 0, 0, 0, request->keepRight ? D_SELECTED : 0, 1, 0, keepRight,
         nullptr, nullptr},
        {d_check_proc, left + 20, top + 88, 200, 12, 0, 0, 0, request->keepBottom ? D_SELECTED : 0, 1, 0, keepBottom,
         nullptr, nullptr},
        {d_button_proc, SCREEN_W / 2 - BUTTON_WIDTH - 16, top + SIZE_DIALOG_HEIGHT - BUTTON_HEIGHT - 10, BUTTON_WIDTH,
         BUTTON_HEIGHT, 0, 0, '\r', D_EXIT, 0, 0, ok, nullptr, nullptr},
        {d_button_proc, SCREEN_W / 2 + 16, top + SIZE_DIALOG_HEIGHT - BUTTON_HEIGHT - 10, BUTTON_WIDTH, BUTTON_HEIGHT, 0,
         0, 0, D_EXIT, 0, 0, cancel, nullptr, nullptr},
        {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    };
    set_dialog_color(dialog, gui_fg_color, gui_bg_color);
    clear_keybuf();
    const int chosen = popup_dialog(dialog, S_WIDTH);
    LeaveLibraryDialog();
    if (chosen != S_OK) {
        return false;
    }
    request->width = static_cast<std::int32_t>(ustrtol(widthText, nullptr, 10));
    request->height = static_cast<std::int32_t>(ustrtol(heightText, nullptr, 10));
    request->keepRight = (dialog[S_RIGHT].flags & D_SELECTED) != 0;
    request->keepBottom = (dialog[S_BOTTOM].flags & D_SELECTED) != 0;
    return true;
}

constexpr int TEXT_DIALOG_WIDTH = 360;
constexpr int TEXT_DIALOG_HEIGHT = 90;

bool LibraryAskText(const char* question, char* text, int size)
{
    char shown[256];
    char ok[] = "OK";
    char cancel[] = "Cancel";
    uszprintf(shown, sizeof(shown), "%s", question);
    const int left = (SCREEN_W - TEXT_DIALOG_WIDTH) / 2;
    const int top = (SCREEN_H - TEXT_DIALOG_HEIGHT) / 2;
    enum { T_BOX, T_QUESTION, T_FIELD, T_OK, T_CANCEL };
    DIALOG dialog[] = {
        {d_shadow_box_proc, left, top, TEXT_DIALOG_WIDTH, TEXT_DIALOG_HEIGHT, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
        {d_ctext_proc, SCREEN_W / 2, top + 10, 0, 8, 0, 0, 0, 0, 0, 0, shown, nullptr, nullptr},
        {d_edit_proc, left + 20, top + 30, TEXT_DIALOG_WIDTH - 40, 8, 0, 0, 0, 0, size - 1, 0, text, nullptr, nullptr},
        {d_button_proc, SCREEN_W / 2 - BUTTON_WIDTH - 16, top + TEXT_DIALOG_HEIGHT - BUTTON_HEIGHT - 10, BUTTON_WIDTH,
         BUTTON_HEIGHT, 0, 0, '\r', D_EXIT, 0, 0, ok, nullptr, nullptr},
        {d_button_proc, SCREEN_W / 2 + 16, top + TEXT_DIALOG_HEIGHT - BUTTON_HEIGHT - 10, BUTTON_WIDTH, BUTTON_HEIGHT, 0,
         0, 0, D_EXIT, 0, 0, cancel, nullptr, nullptr},
        {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    };
    set_dialog_color(dialog, gui_fg_color, gui_bg_color);
    clear_keybuf();
    const int chosen = popup_dialog(dialog, T_FIELD);
    LeaveLibraryDialog();
    return chosen == T_OK || chosen == T_FIELD;
}

}  // namespace

const EditorDialogs LIBRARY_DIALOGS = {LibraryFileSelect, LibraryMessage, LibraryAsk, LibraryAskUnsaved,
                                       LibraryAskMapSize, LibraryAskText};
EditorDialogs editorDialogs = {LibraryFileSelect, LibraryMessage, LibraryAsk, LibraryAskUnsaved, LibraryAskMapSize,
                               LibraryAskText};
