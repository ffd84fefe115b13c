// A box of one layer's cells before and after a step, each kept as runs of one code or, where
// runs would take more room, code by code: a fill of a whole large layer costs a few bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A rectangle of one layer, both corners included; its cells go column by column, as the map's grid.
struct LayerBox {
    std::int32_t layer = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::size_t Cells() const
    {
        return static_cast<std::size_t>(right - left + 1) * static_cast<std::size_t>(bottom - top + 1);
    }
};

class PackedCodes {
public:
    // What the box's codes take packed, counted without packing them. `codes(column, row)`.
    template <typename Codes>
    static std::size_t Measure(const LayerBox& box, Codes codes);
    // May throw std::bad_alloc, leaving the codes empty.
    template <typename Codes>
    void Pack(const LayerBox& box, Codes codes);
    // Writes the codes into the box of the edited map.
    void Write(const LayerBox& box) const;
    std::size_t Bytes() const { return runs.capacity() * sizeof(Run) + plain.capacity() * sizeof(std::int32_t); }

private:
    struct Run {
        std::uint32_t count;
        std::int32_t code;
    };
    static std::size_t PackedBytes(std::size_t runCount, std::size_t cells)
    {
        const std::size_t asRuns = runCount * sizeof(Run);
        const std::size_t asPlain = cells * sizeof(std::int32_t);
        return asRuns <= asPlain ? asRuns : asPlain;
    }
    template <typename Codes>
    static std::size_t CountRuns(const LayerBox& box, Codes codes);

    std::vector<Run> runs;
    std::vector<std::int32_t> plain;
};

// One layer's box as it was before the step and as the step left it.
struct LayerPatch {
    LayerBox box;
    PackedCodes before;
    PackedCodes after;

    std::size_t Bytes() const { return sizeof(*this) + before.Bytes() + after.Bytes(); }
};

template <typename Codes>
std::size_t PackedCodes::CountRuns(const LayerBox& box, Codes codes)
{
    std::size_t count = 0;
    std::int32_t last = 0;
    for (std::int32_t column = box.left; column <= box.right; ++column) {
        for (std::int32_t row = box.top; row <= box.bottom; ++row) {
            const std::int32_t code = codes(column, row);
            if (count == 0 || code != last) {
                ++count;
                last = code;
            }
        }
    }
    return count;
}

template <typename Codes>
std::size_t PackedCodes::Measure(const LayerBox& box, Codes codes)
{
    return PackedBytes(CountRuns(box, codes), box.Cells());
}

template <typename Codes>
void PackedCodes::Pack(const LayerBox& box, Codes codes)
{
    runs.clear();
    plain.clear();
    const std::size_t runCount = CountRuns(box, codes);
    const bool asRuns = runCount * sizeof(Run) <= box.Cells() * sizeof(std::int32_t);
    try {
        if (asRuns) {
            runs.reserve(runCount);
        } else {
            plain.reserve(box.Cells());
        }
        for (std::int32_t column = box.left; column <= box.right; ++column) {
            for (std::int32_t row = box.top; row <= box.bottom; ++row) {
                const std::int32_t code = codes(column, row);
                if (!asRuns) {
                    plain.push_back(code);
                } else if (!runs.empty() && runs.back().code == code) {
                    ++runs.back().count;
                } else {
                    runs.push_back({1, code});
                }
            }
        }
    } catch (...) {
        std::vector<Run>().swap(runs);
        std::vector<std::int32_t>().swap(plain);
        throw;
    }
}
