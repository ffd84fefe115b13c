// The game's message box: the library's own kind, but one that a close request can close.
#pragma once

// Shows `text` and waits for OK. Under X the box is an xmessage of our own, so a quit request
// (a signal, a lost display) closes it and the run goes on to its shutdown; elsewhere it is the
// library's allegro_message. A box asked for after a quit request is not shown.
void ShowMessageBox(const char* text);
