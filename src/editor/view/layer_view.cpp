// The layers the editor shows, hides and dims.
#include "editor/view/layer_view.h"

#include "editor/model/state.h"

// Holds which layers the map view hides and dims. Hiding is one flag per layer, while dimming is a
// single switch compared with editLayer at each query, so changing the edited layer moves the
// dimming without further bookkeeping.
bool layerHidden[SHOWN_LAYER_COUNT] = {};
bool dimOtherLayers = false;

namespace {

// Indexed by ShownLayer, so the names must keep that enum's order.
const char* const LAYER_NAMES[SHOWN_LAYER_COUNT] = {"types", "pictures 1", "pictures 2", "enemies", "items"};

}  // namespace

ShownLayer EditedShownLayer(std::int32_t layer)
{
    switch (layer) {
    case 1:
        return SHOWN_PICTURES_1;
    case 2:
        return SHOWN_PICTURES_2;
    case EDIT_ENEMIES:
        return SHOWN_ENEMIES;
    case EDIT_ITEMS:
        return SHOWN_ITEMS;
    default:
        // The type layer lands here, as does a number with no case above.
        return SHOWN_TYPES;
    }
}

bool LayerDimmed(ShownLayer layer)
{
    return dimOtherLayers && EditedShownLayer(editLayer) != layer;
}

std::string HiddenLayersText()
{
    std::string text;
    for (int layer = 0; layer < SHOWN_LAYER_COUNT; ++layer) {
        if (layerHidden[layer]) {
            text += (text.empty() ? "" : ", ") + std::string(LAYER_NAMES[layer]);
        }
    }
    return text;
}

void ShowAllLayers()
{
    for (bool& hidden : layerHidden) {
        hidden = false;
    }
}
