// Par times: the median of the runs that reached the exit, rounded up to the tenth; from the
// person model's runs of a fixture level's route, written the same every time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "par_times.h"
#include "person_model.h"
#include "person_route.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"

namespace {

TEST(ParTenthsTest, TheMedianRoundedUpToTheTenth)
{
    struct Case {
        std::vector<int> ticks;
        int tenths;
    };
    const Case cases[] = {
        {{}, -1},
        {{90}, 30},            // 3.0 s exactly stays
        {{91}, 31},            // 3.03 s is 3.1
        {{200, 95, 90}, 32},   // unsorted: the middle one, 95 ticks, 3.17 s
        {{90, 91}, 31},        // an even count's median, 90.5 ticks, 3.02 s
        {{90, 90, 96, 300}, 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParTenths(c.ticks), c.tenths) << ::testing::PrintToString(c.ticks);
    }
}

// A 30x17 field: a floor at row 13, the start at x 64, a wall of exit cells at column 20; with a
// pit of two cells at column 10 when `pit`.
void WriteFieldLevel(const std::string& path, bool pit)
{
    TinyLevelFile file(30, 17);
    std::vector<std::string> rows(17, std::string(30, '.'));
    for (int r = 0; r < 17; ++r) {
        rows[static_cast<std::size_t>(r)][20] = 'E';
    }
    for (int r = 13; r < 17; ++r) {
        rows[static_cast<std::size_t>(r)] = std::string(30, '#');
    }
    if (pit) {
        for (int r = 13; r < 16; ++r) {
            rows[static_cast<std::size_t>(r)].replace(10, 2, r == 15 ? "^^" : "..");
        }
    }
    file.SetTypes(rows);
    file.startX = 64.0f;
    file.startY = 384.0f;
    file.checkpointX = 128.0f;
    file.checkpointY = 384.0f;
    file.WriteTo(path);
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ParTimesTest, ParIsThePersonsMedianAndTheSameBytesEveryTime)
{
    StartHeadlessAllegro();
    ScratchDir scratch;
    WriteFieldLevel("field.map", false);
    // Waiting a second before walking: every run's start moves by up to two ticks, the walk does not.
    std::ofstream("field.person") << "start stop\nafter 30 right\n";
    PersonRoute route;
    std::string error;
    ASSERT_TRUE(ParsePersonRoute(ReadAll("field.person"), route, error)) << error;
    PersonModel model;
    ASSERT_TRUE(model.Load("field.map", error)) << error;
    std::vector<int> ticks;
    for (const std::vector<int>& offsets : DrawOffsets(PAR_RUNS, route.decisions.size(), PAR_SEED, PERSON_SPREAD_TICKS)) {
        const PersonRun run = model.Play(route, offsets);
        ASSERT_TRUE(run.success) << run.failure;
        ticks.push_back(run.ticks);
    }
    ASSERT_NE(*std::min_element(ticks.begin(), ticks.end()), *std::max_element(ticks.begin(), ticks.end()))
        << "the runs should differ for a median to mean anything";
    const int tenths = PersonParTenths("field.map", "field.person", error);
    EXPECT_EQ(tenths, ParTenths(ticks)) << error;

    std::ostringstream out;
    ASSERT_EQ(WriteParTimes(".", "par.txt", {"field.map"}, out), 0) << out.str();
    const std::string first = ReadAll("par.txt");
    char line[64];
    std::snprintf(line, sizeof(line), "field.map = %d.%d\n", tenths / 10, tenths % 10);
    EXPECT_NE(first.find(line), std::string::npos) << first;
    ASSERT_EQ(WriteParTimes(".", "par.txt", {"field.map"}, out), 0);
    EXPECT_EQ(ReadAll("par.txt"), first);
}

TEST(ParTimesTest, ALevelNoRunFinishesHasNoParAndFailsTheBuild)
{
    StartHeadlessAllegro();
    ScratchDir scratch;
    WriteFieldLevel("pit.map", true);
    std::ofstream("pit.person") << "start right\n";
    std::string error;
    EXPECT_EQ(PersonParTenths("pit.map", "pit.person", error), -1);
    EXPECT_EQ(error, "no run of the person's route reached the exit");
    std::ostringstream out;
    EXPECT_EQ(WriteParTimes(".", "par.txt", {"pit.map"}, out), 1);
    EXPECT_NE(out.str().find("no par for pit.map"), std::string::npos) << out.str();
}

}  // namespace
