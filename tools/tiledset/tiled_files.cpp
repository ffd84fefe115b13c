// The .tsx and .tiled-project texts, written as Tiled 1.8 writes them.
#include "tiled_files.h"


#include "map/tmx_text.h"
#include "output_file.h"

namespace {

// The kinds' names need no escaping in XML or JSON; a name that would is refused.
bool PlainName(const std::string& name)
{
    // An empty name passes too, so a caller that wants none must test for it separately.
    return name.find_first_of("<>&\"'\\") == std::string::npos;
}

// Names go in unescaped, so they must hold no quote or backslash. The comma comes before each name
// but the first, as JSON allows none after the last; an empty list still gives valid brackets.
std::string JsonList(const std::vector<std::string>& names)
{
    std::string text = "[";
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "\n                \"" : ",\n                \"") + names[i] + "\"";
    }
    return text + "\n            ]";
}

// Ends without a comma or line break: ProjectText puts those between the entries.
std::string EnumType(int id, const char* name, const char* storage, const std::vector<std::string>& values)
{
    return "        {\n"
           "            \"id\": " + std::to_string(id) + ",\n"
           "            \"name\": \"" + name + "\",\n"
           "            \"storageType\": \"" + storage + "\",\n"
           "            \"type\": \"enum\",\n"
           "            \"values\": " + JsonList(values) + ",\n"
           "            \"valuesAsFlags\": false\n"
           "        }";
}

}  // namespace

std::string TilesetText(const std::string& name, const std::string& picture, const Sheet& sheet, int count,
                        const std::vector<std::string>& tileTypes)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<tileset version=\"1.8\" name=\"" + name + "\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"" +
            std::to_string(count) + "\" columns=\"" + std::to_string(sheet.columns) + "\">\n";
    text += " <image source=\"" + picture + "\" width=\"" + std::to_string(sheet.Width()) + "\" height=\"" +
            std::to_string(sheet.Height()) + "\"/>\n";
    // A tile's id is its place in the list, so a skipped name leaves the later ids alone: an empty
    // first name and "solid" second give a single line, with id 1.
    for (std::size_t id = 0; id < tileTypes.size(); ++id) {
        if (!tileTypes[id].empty() && PlainName(tileTypes[id])) {
            text += " <tile id=\"" + std::to_string(id) + "\" type=\"" + tileTypes[id] + "\"/>\n";
        }
    }
    text += "</tileset>\n";
    return text;
}

// The kinds are stored as int, which in Tiled means a value's place in its list, so reordering the
// names changes what numbers already saved in maps stand for. Facings are stored as their text and
// do not depend on order. Each type needs its own id.
std::string ProjectText(const std::vector<std::string>& enemyKinds, const std::vector<std::string>& itemKinds)
{
    return "{\n"
           "    \"automappingRulesFile\": \"\",\n"
           "    \"commands\": [\n"
           "    ],\n"
           "    \"extensionsPath\": \"extensions\",\n"
           "    \"folders\": [\n"
           "        \".\"\n"
           "    ],\n"
           "    \"objectTypesFile\": \"\",\n"
           "    \"propertyTypes\": [\n" +
           EnumType(1, TMX_ENEMY_KIND_TYPE, "int", enemyKinds) + ",\n" +
           EnumType(2, TMX_ITEM_KIND_TYPE, "int", itemKinds) + ",\n" +
           EnumType(3, TMX_FACING_TYPE, "string", {TMX_FACING_LEFT, TMX_FACING_RIGHT}) + "\n"
           "    ]\n"
           "}\n";
}

// Gives the tool's name for the failure message, which WriteOutputFile prints itself, so callers
// need only pass the false on.
bool WriteTextFile(const std::string& path, const std::string& text)
{
    return WriteOutputFile("tiledset", path, text);
}
