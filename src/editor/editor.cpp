// Stub until the editor lands.
#include "editor/editor.h"

bool DoEditInit() { return true; }
bool DoEditLogic() { return true; }
bool DoEditGraphics(BITMAP*) { return true; }
