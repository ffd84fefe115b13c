// Counts the hazards a route passes close by: enemies and patches of hurting cells.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

class HazardWatch {
public:
    // Finds the patches of hurting cells of the loaded level; forgets what was seen before.
    void Start();
    // Notes every enemy and patch near the figure as it stands now.
    void Look();
    int Count() const { return static_cast<int>(enemiesSeen_.size() + patchesSeen_.size()); }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    // Patch number of each cell, -1 for cells that do not hurt; column-major like the map.
    std::vector<std::int32_t> patch_;
    std::set<std::size_t> enemiesSeen_;
    std::set<std::int32_t> patchesSeen_;
};
