// Records to objects and back: the same rules both ways, so an unchanged object gives its bytes back.
#include "map/tmx_objects.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "map/tmx_text.h"
#include "platform/files/byte_io.h"

namespace {

// Converts enemy, item and marker records into the fields of Tiled objects and back without losing
// bytes. The writing side builds an object, reads it back at once, and attaches the raw bytes as
// hex only if the result differs. The reading side takes that hex only while the object's visible
// fields still match it, so an edit made in Tiled wins over the stored bytes. EnemyObject and
// EnemyFromObject call each other, as do the item pair; this ends because the object being tested
// has no hex yet.
template <typename Record>
std::vector<std::uint8_t> RecordBytes(const Record& record)
{
    std::vector<std::uint8_t> bytes;
    ByteWriter writer(bytes);
    WriteRecord(writer, record);
    return bytes;
}

// Comparing fields with == would call a NaN position different from itself and 0.0 equal to -0.0,
// so the written forms are compared instead.
template <typename Record>
bool SameBytes(const Record& a, const Record& b)
{
    return RecordBytes(a) == RecordBytes(b);
}

template <typename Record>
bool RecordFromHex(const std::string& text, Record& record)
{
    // The size comes from writing a default record, so it follows WriteRecord if the format
    // changes.
    const std::size_t size = RecordBytes(Record{}).size();
    std::vector<std::uint8_t> bytes(size);
    if (!ParseHex(text, bytes.data(), size)) {
        return false;
    }
    ByteReader reader(bytes.data(), bytes.size());
    return ReadRecord(reader, record);
}

template <typename Record>
std::string RecordHex(const Record& record)
{
    const std::vector<std::uint8_t> bytes = RecordBytes(record);
    return HexText(bytes.data(), bytes.size());
}

// A position TMX can carry: NaN and the infinities are written as 0 and kept raw.
double Written(float value)
{
    return std::isfinite(value) ? static_cast<double>(value) : 0.0;
}

bool ToFloat(double value, float& out)
{
    // Written as a negated comparison so that NaN, for which each comparison is false, is refused
    // too. Converting a double beyond the float range would be undefined behaviour.
    if (!(std::fabs(value) <= static_cast<double>(FLT_MAX))) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Bytes other than 0 and 1 become plain numbers, so a facing of 7 is written as "7" and
// ParseFacing returns 7 again.
std::string FacingText(std::uint8_t facing)
{
    if (facing == 1) {
        return TMX_FACING_RIGHT;
    }
    if (facing == 0) {
        return TMX_FACING_LEFT;
    }
    return NumberText(std::int64_t{facing});
}

bool ParseFacing(const std::string& text, std::uint8_t& facing)
{
    std::int64_t value = 0;
    // A missing facing counts as right, which lets an object placed by hand go without the
    // property.
    if (text.empty() || text == TMX_FACING_RIGHT) {
        facing = 1;
    } else if (text == TMX_FACING_LEFT) {
        facing = 0;
    } else if (ParseInteger(text.c_str(), value) && value >= 0 && value <= 255) {
        facing = static_cast<std::uint8_t>(value);
    } else {
        return false;
    }
    return true;
}

ActorObject PlacedObject(float x, float y, std::int32_t kind, std::uint8_t used, std::int64_t tileCount)
{
    ActorObject object;
    // A kind outside the tileset has no picture to show. With 10 tiles, kind 12 gives an object
    // without a tile and with local id 0, and only the kind field carries the 12.
    object.tile = kind >= 0 && kind < tileCount;
    object.localId = object.tile ? kind : 0;
    object.x = Written(x);
    // A tile object hangs from its bottom-left corner; the sum is exact for any real position.
    object.y = Written(y) + (object.tile ? object.height : 0.0);
    object.hasKind = true;
    object.kind = kind;
    object.used = used;
    return object;
}

// What every object shares: its top-left corner, kind and used byte.
bool PlaceFromObject(const ActorObject& object, std::int64_t tileCount, float& x, float& y, std::int32_t& kind,
                     std::uint8_t& used, std::string& reason)
{
    // Undoes the shift made in PlacedObject: a top of 100 with a height of 32 is written as 132,
    // and 132 - 32 gives 100. The object's own height is used, so the top edge still comes out
    // right for a resized tile.
    const double top = object.tile ? object.y - object.height : object.y;
    if (!ToFloat(object.x, x) || !ToFloat(top, y)) {
        reason = "its position lies past what a level can hold";
        return false;
    }
    // An explicit kind wins over the tile, so changing only the picture does not change the kind
    // while the property is present. Without the property, local id 5 means kind 5.
    std::int64_t wanted = object.hasKind ? object.kind : object.localId;
    if (!object.hasKind && (!object.tile || object.localId >= tileCount)) {
        reason = "it has no kind: give it a tile of its layer's tileset or a 'kind' property";
        return false;
    }
    // The ranges of kind and used are checked on the 64-bit values, because the casts below would
    // silently wrap them.
    if (wanted < std::numeric_limits<std::int32_t>::min() || wanted > std::numeric_limits<std::int32_t>::max()) {
        reason = "its kind " + NumberText(wanted) + " is out of range";
        return false;
    }
    if (object.used < 0 || object.used > 255) {
        reason = "its 'used' property is not a byte";
        return false;
    }
    kind = static_cast<std::int32_t>(wanted);
    used = static_cast<std::uint8_t>(object.used);
    return true;
}

}  // namespace

// The record is left out, as it is the thing being tested against the visible fields. Exact
// comparison of the doubles is intended: a moved object must differ, however small the move. A new
// visible field has to be added here, or edits to it would be overruled by the stored bytes.
bool ActorObject::SameAs(const ActorObject& other) const
{
    return x == other.x && y == other.y && width == other.width && height == other.height && tile == other.tile &&
           localId == other.localId && hasKind == other.hasKind && kind == other.kind && facing == other.facing &&
           used == other.used;
}

ActorObject EnemyObject(const EnemyRecord& enemy, std::int64_t tileCount)
{
    ActorObject object = PlacedObject(enemy.x, enemy.y, enemy.kind, enemy.used, tileCount);
    object.facing = FacingText(enemy.facing);
    EnemyRecord back;
    std::string ignored;
    // The record is still empty at this point, so EnemyFromObject takes its plain route and does
    // not call back here. An x of NaN, for example, is written as 0 and reads back as 0; the bytes
    // differ, and the hex is attached.
    if (!EnemyFromObject(object, tileCount, back, ignored) || !SameBytes(back, enemy)) {
        object.record = RecordHex(enemy);
    }
    return object;
}

// Follows the same steps as EnemyObject, but leaves facing unset because items have none.
ActorObject ItemObject(const ItemRecord& item, std::int64_t tileCount)
{
    ActorObject object = PlacedObject(item.x, item.y, item.kind, item.used, tileCount);
    ItemRecord back;
    std::string ignored;
    if (!ItemFromObject(object, tileCount, back, ignored) || !SameBytes(back, item)) {
        object.record = RecordHex(item);
    }
    return object;
}

MarkerObject PointObject(float x, float y)
{
    MarkerObject object;
    object.x = Written(x);
    object.y = Written(y);
    float backX = 0.0f;
    float backY = 0.0f;
    std::string ignored;
    // memcmp compares the bits, so a NaN that would come back as 0 is noticed and kept in the
    // record.
    if (!PointFromObject(object, backX, backY, ignored) || std::memcmp(&backX, &x, sizeof(x)) != 0 ||
        std::memcmp(&backY, &y, sizeof(y)) != 0) {
        // Four bytes of x, then four of y; PointFromObject reads them back in this order.
        std::vector<std::uint8_t> little;
        ByteWriter writer(little);
        writer.WriteF32(x);
        writer.WriteF32(y);
        object.record = HexText(little.data(), little.size());
    }
    return object;
}

bool EnemyFromObject(const ActorObject& object, std::int64_t tileCount, EnemyRecord& enemy, std::string& reason)
{
    EnemyRecord raw;
    if (!object.record.empty() && RecordFromHex(object.record, raw)) {
        ActorObject unchanged = EnemyObject(raw, tileCount);
        // Rebuilding the object from the hex shows what it looked like when saved. If a stored x
        // of NaN was shown as 0 and the object now stands at 48, the two differ and the enemy is
        // made from the visible fields.
        if (unchanged.SameAs(object)) {
            enemy = raw;
            return true;
        }
    }
    // Filled as a local and assigned at the end, so a refused object leaves the caller's enemy
    // unchanged. Whatever the visible fields do not carry takes the defaults of EnemyRecord.
    EnemyRecord result;
    if (!PlaceFromObject(object, tileCount, result.x, result.y, result.kind, result.used, reason)) {
        return false;
    }
    if (!ParseFacing(object.facing, result.facing)) {
        reason = "its facing '" + object.facing + "' is neither right nor left";
        return false;
    }
    enemy = result;
    return true;
}

// Works as EnemyFromObject does, without a facing to parse; ReadActorLayer has already warned
// about one.
bool ItemFromObject(const ActorObject& object, std::int64_t tileCount, ItemRecord& item, std::string& reason)
{
    ItemRecord raw;
    if (!object.record.empty() && RecordFromHex(object.record, raw)) {
        ActorObject unchanged = ItemObject(raw, tileCount);
        if (unchanged.SameAs(object)) {
            item = raw;
            return true;
        }
    }
    ItemRecord result;
    if (!PlaceFromObject(object, tileCount, result.x, result.y, result.kind, result.used, reason)) {
        return false;
    }
    item = result;
    return true;
}

bool PointFromObject(const MarkerObject& object, float& x, float& y, std::string& reason)
{
    if (!object.record.empty()) {
        std::uint8_t bytes[8];
        if (ParseHex(object.record, bytes, sizeof(bytes))) {
            ByteReader reader(bytes, sizeof(bytes));
            float rawX = 0.0f;
            float rawY = 0.0f;
            reader.ReadF32(rawX);
            reader.ReadF32(rawY);
            // The stored floats go through Written before the comparison, so an infinite x matches
            // an object still at 0 and is restored. Once either coordinate was moved, both come
            // from the object.
            if (Written(rawX) == object.x && Written(rawY) == object.y) {
                x = rawX;
                y = rawY;
                return true;
            }
        }
    }
    // If only y fails, x has already been overwritten, so a caller must not use either value after
    // false.
    if (!ToFloat(object.x, x) || !ToFloat(object.y, y)) {
        reason = "its position lies past what a level can hold";
        return false;
    }
    return true;
}
