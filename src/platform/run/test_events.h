// A test-only stream of what the game has reached, one line per event, so end-to-end tests wait
// for the game instead of the clock. Off unless asked for. The events, as "<kind> <detail>":
//   screen intro|menu|high_scores|name_entry|level_complete|continue|ending|options|levels|
//          assist_notice|options_assist
//                        (ready for keys)
//   menu_selection N, options_selection N, levels_selection N   the screen drawn with entry N chosen
//   options capture      the options screen waits for the key to bind
//   high_scores not_entered   an assisted game's end: the table shown without its score
//   levels_pictures N    the Levels screen has drawn every picture in view, N files read so far
//   levels_message KIND  the Levels screen shows a message: locked, unreadable, no_time
//   mode game|edit|menu  the frame loop's mode after a tick, when it changed
//   level N              level N (from 1) loaded for play
//   pause on|off, display window|full_screen, test_play start|stop, edit undo|redo, saved PATH
//   dialog open|closed   one of the library's dialogs
//   frame shown|dialog   a picture presented (in play and the editor after the ticks that changed it)
//   pointer X Y          the mouse at display pixel X,Y as a picture was presented, when it moved
//   tick N               the frame loop ran its Nth logic tick (also while its picture stays still)
//   held B K...          a tick of the frame loop begins with the mouse buttons' bits B and the
//                        keys K (their X names, as xdotool takes them) held; only when that changed,
//                        and at the loop's first tick; the "tick N" after it ends that tick
//   fade in              a picture faded in and shown whole (the intro's three, the screens between)
#pragma once

#include <cstdint>

// Names the variable that, when set, holds the path of the file the events are appended to.
extern const char* const TEST_EVENTS_VARIABLE;

// Appends "<tick> <kind> <detail>" to the events file, when the variable names one. Never blocks
// and never touches the run log. The file must be new, empty, already hold events, or be a FIFO;
// any other file, or one that cannot be opened, turns the stream off. A failed write (a FIFO whose
// reader went away, a full disk) loses only that event.
void EmitEvent(const char* kind, const char* detail);
void EmitEvent(const char* kind, std::int32_t detail);

// Emits "mode <name>" when `name` differs from the mode last emitted.
void EmitModeEntered(const char* name);
