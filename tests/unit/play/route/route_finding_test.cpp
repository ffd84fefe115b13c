// The route search on fixture levels: it finds the way to an exit that has one, and says so when
// there is none.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "play/route/route_search.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

struct SearchCase {
    const char* name;
    // Rows of the type layer, top first; the figure starts at (64, 384), over the floor.
    std::vector<std::string> rows;
    bool found;
};

// 20 by 15 cells, a floor along the bottom, the exit at the far right.
std::vector<std::string> Floor(const std::string& exitRow, const std::string& middle = "....................")
{
    std::vector<std::string> rows(15, middle);
    rows[13] = exitRow;
    rows[14] = "####################";
    return rows;
}

const SearchCase CASES[] = {
    {"an open floor", Floor("..................E."), true},
    {"a step up on the way", Floor("..........##......E."), true},
    {"a wall from top to bottom", Floor("..........#.......E.", "..........#........."), false},
    {"an exit on a ledge far above the floor",
     {"....................", "....................", "....................", "..................E.",
      "................####", "....................", "....................", "....................",
      "....................", "....................", "....................", "....................",
      "....................", "....................", "####################"},
     false},
};

class RouteSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(RouteSearchTest, FindsAWayOnlyWhereThereIsOne)
{
    StartHeadlessAllegro();
    const SearchCase& level = GetParam();
    TempFolder folder("route-search");
    TinyLevelFile file(20, 15);
    file.SetTypes(level.rows);
    file.startX = 64.0f;
    file.startY = 384.0f;
    const std::string path = folder.Path() + "/level.map";
    file.WriteTo(path);

    const RouteResult result = FindRoute(path);
    ASSERT_EQ(result.success, level.found) << level.name << ": " << result.failure;
    EXPECT_FALSE(result.outOfTime);
    if (level.found) {
        // What was found is what the route does when played again from the start.
        const RouteResult again = PlayRoute(path, result.route);
        EXPECT_TRUE(again.success) << again.failure;
        EXPECT_EQ(again.ticks, result.ticks);
    } else {
        EXPECT_FALSE(result.failure.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RouteSearchTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<SearchCase>& param) {
                             std::string name;
                             for (const char* c = param.param.name; *c != '\0'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

}  // namespace
