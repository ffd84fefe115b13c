// The window's title while editing, set only when it changes.
#include "editor/view/title.h"

#include <allegro.h>

#include "editor/model/history.h"
#include "editor/model/state.h"
#include "platform/display/display_mode.h"

namespace {

// The title the editor set last; empty while the game's own title shows.
std::string shownTitle;

}  // namespace

void SetEditedFile(const std::string& path)
{
    editedFileName = get_filename(path.c_str());
    editedFilePath = path;
}

std::string EditorTitleText()
{
    std::string title = editedFileName.empty() ? "untitled" : editedFileName;
    if (editHistory.IsDirty()) {
        title += " *";
    }
    return title + " - " + WINDOW_TITLE;
}

void ShowEditorTitle()
{
    const std::string title = EditorTitleText();
    if (title != shownTitle) {
        ShowWindowTitle(title);
        shownTitle = title;
    }
}

void RestoreGameTitle()
{
    if (!shownTitle.empty()) {
        ShowWindowTitle(WINDOW_TITLE);
        shownTitle.clear();
    }
}
