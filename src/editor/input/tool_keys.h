// The editor's switches beyond the specified keys: V the type crosses, M the overview, G the
// ground brush, Control+M the map size.
#pragma once

// Polled every tick, so that each latch sees its key's release.
void UseToolKeys(bool controlHeld, bool vPressed);
