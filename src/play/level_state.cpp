// The shared state of the game being played and the interface datafile.
#include "play/level_state.h"

#include <allegro.h>

#include "platform/files/datafiles.h"

const char* const levelFiles[LEVEL_COUNT] = {
    "data//levels//level001.map", "data//levels//level002.map", "data//levels//level003.map",
    "data//levels//level004.map", "data//levels//level005.map", "data//levels//level006.map",
    "data//levels//level007.map", "data//levels//level008.map",
};

std::int32_t levelIndex = 0;
DATAFILE* interfaceData = nullptr;
FONT* hudFont = nullptr;

bool LoadInterfaceData()
{
    // A game left without DoGameExit must not leak the datafile it held.
    if (interfaceData != nullptr) {
        unload_datafile(interfaceData);
    }
    interfaceData = LoadCheckedDatafile(INTERFACE_DATA_PATH, INTERFACE_DATA_LAYOUT);
    hudFont = static_cast<FONT*>(DatafileObject(interfaceData, IFACE_FONT, DAT_FONT));
    return interfaceData != nullptr;
}
