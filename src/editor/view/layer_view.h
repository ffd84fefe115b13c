// Which of the level's layers the editor shows and which it dims: what is drawn, never what is
// saved or played.
#pragma once

#include <cstdint>
#include <string>

enum ShownLayer {
    SHOWN_TYPES,
    SHOWN_PICTURES_1,
    SHOWN_PICTURES_2,
    SHOWN_ENEMIES,
    SHOWN_ITEMS,
    SHOWN_LAYER_COUNT,
};

// Keys 3 to 7 hide and show them; hidden layers are not remembered between visits.
extern bool layerHidden[SHOWN_LAYER_COUNT];
// D: the layers not being edited are drawn dimmed. Remembered in the settings file.
extern bool dimOtherLayers;

// The shown layer that editLayer edits.
ShownLayer EditedShownLayer(std::int32_t editLayer);
// Whether the layer is drawn dimmed now: dimming is on and another layer is edited.
bool LayerDimmed(ShownLayer layer);
// "types, enemies" for the hidden ones; empty when none is hidden.
std::string HiddenLayersText();
void ShowAllLayers();
