// The library's file selector, message box and a Yes/No question behind the editor's dialog pointers.
#include "editor/editor_dialogs.h"

#include <allegro.h>

#include "platform/presenter.h"

namespace {

// Negative sizes give the selector its classic size rather than stretching it over the screen.
constexpr int CLASSIC_SELECTOR_SIZE = -1;

constexpr int QUESTION_WIDTH = 280;
constexpr int QUESTION_HEIGHT = 80;
constexpr int BUTTON_WIDTH = 80;
constexpr int BUTTON_HEIGHT = 20;
enum QuestionObject { Q_BOX, Q_TEXT, Q_YES, Q_NO, Q_END };

// The path buffer is edited in place, and size is its capacity in bytes, terminator included.
// LeaveLibraryDialog runs whether the user confirmed or cancelled, so the result is held until
// after it.
int LibraryFileSelect(const char* message, char* path, const char* extensions, int size)
{
    int confirmed = file_select_ex(message, path, extensions, size, CLASSIC_SELECTOR_SIZE, CLASSIC_SELECTOR_SIZE);
    LeaveLibraryDialog();
    return confirmed;
}

void LibraryMessage(const char* text)
{
    allegro_message("%s", text);
}

// Drawn with the library's dialog objects inside the game's picture. No has the focus, so an
// Enter typed in haste keeps the work; Y, N, Esc and the mouse answer too.
bool LibraryAsk(const char* question)
{
    char yes[] = "&Yes";
    char no[] = "&No";
    char text[128];
    ustrzcpy(text, sizeof(text), question);
    const int left = (SCREEN_W - QUESTION_WIDTH) / 2;
    const int top = (SCREEN_H - QUESTION_HEIGHT) / 2;
    const int buttonTop = top + QUESTION_HEIGHT - BUTTON_HEIGHT - 14;
    DIALOG dialog[] = {
        {d_shadow_box_proc, left, top, QUESTION_WIDTH, QUESTION_HEIGHT, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
        {d_ctext_proc, SCREEN_W / 2, top + 18, 0, 8, 0, 0, 0, 0, 0, 0, text, nullptr, nullptr},
        {d_button_proc, SCREEN_W / 2 - BUTTON_WIDTH - 16, buttonTop, BUTTON_WIDTH, BUTTON_HEIGHT, 0, 0, 'y', D_EXIT, 0,
         0, yes, nullptr, nullptr},
        {d_button_proc, SCREEN_W / 2 + 16, buttonTop, BUTTON_WIDTH, BUTTON_HEIGHT, 0, 0, 'n', D_EXIT, 0, 0, no,
         nullptr, nullptr},
        {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    };
    set_dialog_color(dialog, gui_fg_color, gui_bg_color);
    // Keys typed while editing wait in the library's queue; an old Enter there would answer at once.
    clear_keybuf();
    const bool answeredYes = popup_dialog(dialog, Q_NO) == Q_YES;
    LeaveLibraryDialog();
    return answeredYes;
}

}  // namespace

const EditorDialogs LIBRARY_DIALOGS = {LibraryFileSelect, LibraryMessage, LibraryAsk};
EditorDialogs editorDialogs = {LibraryFileSelect, LibraryMessage, LibraryAsk};
