// The automated player, the person model and the game play one tick: a figure that walks into a
// bottomless pit loses its life in the same tick in all three, a screen's height below the map.
#include "unit/play/level_play_fixture.h"

#include <string>
#include <vector>

#include "level_runner.h"
#include "person_model.h"
#include "person_route.h"
#include "play/route/route_search.h"

using namespace play_test;

namespace {

// The floor of FloorLevel with a three-cell gap at columns 10 to 12 and nothing under it.
TinyLevelFile PitLevel()
{
    TinyLevelFile level = FloorLevel(30);
    for (std::int32_t column = 10; column <= 12; ++column) {
        level.SetCell(TYPE_LAYER, column, FLOOR_ROW, TILE_EMPTY);
    }
    return level;
}

class TickAgreementTest : public LevelPlayTest {};

TEST_F(TickAgreementTest, AFallOutOfTheMapCostsTheLifeInTheSameTickInTheToolsAsInTheGame)
{
    WriteLevel(0, PitLevel());

    const RouteResult tool = PlayRoute(levelFiles[0], std::vector<std::uint8_t>(400, INPUT_RIGHT));
    ASSERT_EQ(tool.failure, "a life is lost at tick " + std::to_string(tool.ticks));
    EXPECT_GE(player.y, static_cast<float>(tileMap.height * TILE_SIZE + 480))
        << "the figure falls a whole screen below the map first";

    PersonRoute route;
    std::string error;
    ASSERT_TRUE(ParsePersonRoute("start right\n", route, error)) << error;
    PersonModel person;
    ASSERT_TRUE(person.Load(levelFiles[0], error)) << error;
    const PersonRun run = person.Play(route, {});
    EXPECT_EQ(run.failure.rfind("a life is lost at", 0), 0u) << run.failure;
    EXPECT_EQ(run.ticks, tool.ticks);

    StartGame();
    HoldCommand(WALK_RIGHT);
    int ticks = 0;
    while (Find("rest 1500") < 0 && ticks < 400) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, tool.ticks) << "the game loses the life in another tick";
    EXPECT_EQ(player.lives, STARTING_LIVES - 1);
}

}  // namespace
