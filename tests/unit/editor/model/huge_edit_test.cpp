// Edits of any size: the fills of the largest map the reader accepts are small undo steps and
// never abort for want of memory; a step larger than the history holds is done without undo
// only after a Yes; a quit request or memory running out stops an edit before it changes
// anything, and the editor then keeps the work in the recovery file and says why.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <string_view>

#include "editor/files/recovery.h"
#include "editor/model/regions.h"
#include "unit/editor/editor_fixture.h"
#include "platform/run/quit_request.h"
#include "support/scratch_dir.h"
#include "support/process_status.h"

#if defined(__SANITIZE_ADDRESS__)
#define HUGE_EDIT_UNDER_ASAN
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HUGE_EDIT_UNDER_ASAN
#endif
#endif

namespace {

// The next allocation of at least this many bytes fails, once, when set.
std::size_t failAllocationOf = 0;

}  // namespace

void* operator new(std::size_t size)
{
    if (failAllocationOf != 0 && size >= failAllocationOf) {
        failAllocationOf = 0;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

using namespace editor_test;

// The largest grid the level reader accepts, as one layer.
constexpr std::int32_t LARGEST_SIDE = 4096;

std::size_t CellsHash()
{
    const auto* bytes = reinterpret_cast<const char*>(tileMap.layers.data());
    return std::hash<std::string_view>()(std::string_view(bytes, tileMap.layers.size() * sizeof(std::int32_t)));
}

void OneLayerMap(std::int32_t side)
{
    ASSERT_TRUE(tileMap.AllocateLayers(1, side, side));
    tileMap.Fill(TILE_EMPTY);
    editHistory.Reset();
}

class EditorHugeEditTest : public EditorTest {
protected:
    void TearDown() override
    {
        failAllocationOf = 0;
        ResetQuitRequest();
        editHistory = EditHistory();
        EditorTest::TearDown();
    }
};

TEST_F(EditorHugeEditTest, AFloodFillOfTheLargestMapIsOneSmallStepUndoneAndRedoneExactly)
{
    OneLayerMap(LARGEST_SIDE);
    // A wall down the middle with a gap in the bottom row, and a walled cell the fill goes round.
    for (std::int32_t row = 0; row < LARGEST_SIDE - 1; ++row) {
        tileMap.SetType(2000, row, TILE_SOLID);
    }
    tileMap.SetType(3001, 10, TILE_SOLID);
    tileMap.SetType(3000, 11, TILE_SOLID);
    tileMap.SetType(3002, 11, TILE_SOLID);
    tileMap.SetType(3001, 12, TILE_SOLID);
    const std::size_t before = CellsHash();

    EXPECT_EQ(FloodFill(TYPE_LAYER, 10, 10, TILE_HURT), EditOutcome::DONE);
    EXPECT_EQ(tileMap.GetType(4095, 0), TILE_HURT) << "through the gap";
    EXPECT_EQ(tileMap.GetType(2000, 5), TILE_SOLID);
    EXPECT_EQ(tileMap.GetType(3001, 11), TILE_EMPTY) << "the walled cell is not reached";
    EXPECT_EQ(editHistory.UndoSteps(), 1u);
    EXPECT_LT(editHistory.Bytes(), 64u * 1024u) << "a whole layer kept cell by cell would be 64 MB";
    const std::size_t after = CellsHash();
    ASSERT_TRUE(editHistory.Undo());
    EXPECT_EQ(CellsHash(), before);
    ASSERT_TRUE(editHistory.Redo());
    EXPECT_EQ(CellsHash(), after);
}

// Run in a child under an address-space limit, as `ulimit -v` sets it: the fill either completes
// or is refused whole, and the child never aborts.
TEST_F(EditorHugeEditTest, UnderAnAddressSpaceLimitAFillCompletesOrIsRefusedWholeButNeverAborts)
{
#if defined(HUGE_EDIT_UNDER_ASAN)
    GTEST_SKIP() << "the sanitizer's allocator reserves far more than any limit and aborts instead of throwing";
#endif
    OneLayerMap(LARGEST_SIDE);
    const struct {
        const char* what;
        long headroomKb;  // above the address space the child holds when it starts
        EditOutcome expected;
    } cases[] = {
        {"room for a few hundred megabytes", 400 * 1024, EditOutcome::DONE},
        {"room for less than the fill's own marks", 256, EditOutcome::TOO_LARGE},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const std::size_t before = CellsHash();
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            const rlim_t limit = static_cast<rlim_t>(StatusKilobytes("VmSize") + test.headroomKb) * 1024;
            const rlimit bound = {limit, limit};
            setrlimit(RLIMIT_AS, &bound);
            const EditOutcome outcome = FloodFill(TYPE_LAYER, 0, 0, TILE_SOLID);
            const bool unchanged = CellsHash() == before && editHistory.UndoSteps() == 0;
            const bool right = outcome == test.expected &&
                               (outcome == EditOutcome::DONE ? tileMap.GetType(4095, 4095) == TILE_SOLID : unchanged);
            _exit(right ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "wrong outcome, or the map changed";
    }
}

TEST_F(EditorHugeEditTest, AStepLargerThanTheHistoryHoldsIsDoneWithoutUndoOnlyAfterAYes)
{
    static bool answer = false;
    static int asked = 0;
    const AskWithoutUndo ask = [] {
        ++asked;
        return answer;
    };
    const struct {
        const char* what;
        bool flood;
        AskWithoutUndo ask;
        bool yes;
        EditOutcome expected;
    } cases[] = {
        {"fill, Yes", false, ask, true, EditOutcome::DONE_WITHOUT_UNDO},
        {"fill, No", false, ask, false, EditOutcome::DECLINED},
        {"fill, nobody to ask", false, nullptr, true, EditOutcome::DECLINED},
        {"flood fill, Yes", true, ask, true, EditOutcome::DONE_WITHOUT_UNDO},
        {"flood fill, No", true, ask, false, EditOutcome::DECLINED},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(DoEditInit());
        // Every cell of layer 1 another picture than its neighbours, so that the step cannot be
        // packed into runs; the flood fill's area is the top row and the left column.
        for (std::int32_t column = 0; column < EDIT_MAP_SIZE; ++column) {
            for (std::int32_t row = 0; row < EDIT_MAP_SIZE; ++row) {
                const bool edge = column == 0 || row == 0;
                tileMap.SetTile(1, column, row, edge ? 45 : 1 + (column * 7 + row * 3) % 44);
            }
        }
        editHistory = EditHistory(EditHistory::DEFAULT_MAX_STEPS, 8 * 1024);
        Stroke(2, 1, 3);
        ASSERT_EQ(editHistory.UndoSteps(), 1u);
        const std::size_t before = CellsHash();
        answer = test.yes;
        asked = 0;
        const EditOutcome outcome = test.flood ? FloodFill(1, 0, 0, 40, test.ask)
                                               : FillRegion({0, 0, 99, 99}, 1, 40, true, test.ask);
        EXPECT_EQ(outcome, test.expected);
        EXPECT_EQ(asked, test.ask != nullptr ? 1 : 0);
        if (test.expected == EditOutcome::DONE_WITHOUT_UNDO) {
            EXPECT_EQ(tileMap.GetCode(1, 99, 0), 40);
            EXPECT_EQ(tileMap.GetCode(1, 0, 99), 40);
            EXPECT_EQ(tileMap.GetCode(1, 5, 5), test.flood ? 1 + (5 * 7 + 5 * 3) % 44 : 40);
            EXPECT_EQ(editHistory.UndoSteps(), 0u) << "no step can be undone over a change it does not know";
            EXPECT_TRUE(editHistory.IsDirty());
            EXPECT_FALSE(editHistory.Undo());
        } else {
            EXPECT_EQ(CellsHash(), before);
            EXPECT_EQ(editHistory.UndoSteps(), 1u) << "the earlier stroke is kept";
        }
    }
}

TEST_F(EditorHugeEditTest, AQuitRequestStopsALongFillBeforeItChangesAnything)
{
    OneLayerMap(2048);
    const std::size_t before = CellsHash();
    RequestQuitFromSignal(SIGTERM);
    EXPECT_EQ(FloodFill(TYPE_LAYER, 5, 5, TILE_SOLID), EditOutcome::STOPPED);
    EXPECT_EQ(FillRegion({0, 0, 2047, 2047}, TYPE_LAYER, TILE_SOLID, true), EditOutcome::STOPPED);
    EXPECT_EQ(CellsHash(), before);
    EXPECT_EQ(editHistory.UndoSteps(), 0u);
    ResetQuitRequest();
    EXPECT_EQ(FloodFill(TYPE_LAYER, 5, 5, TILE_SOLID), EditOutcome::DONE);
}

class EditorFillKeysTest : public EditorHugeEditTest {
protected:
    void SetUp() override
    {
        EditorHugeEditTest::SetUp();
        savedFolder = levelDirectory;
        levelDirectory = dir.Path() + "/";
    }

    void TearDown() override
    {
        levelDirectory = savedFolder;
        EditorHugeEditTest::TearDown();
    }

    // F with the pointer over the cell and no selection: a flood fill of the current layer.
    static void FloodAt(std::int32_t column, std::int32_t row)
    {
        Mouse(column * TILE_SIZE + 4, row * TILE_SIZE + 4, 0);
        Tick();
        Press({KEY_F});
    }

    ScratchDir dir;
    std::string savedFolder;
};

TEST_F(EditorFillKeysTest, FFloodFillsTheTypeLayerInsideItsWalls)
{
    // A closed box of ground from (2, 2) to (8, 6).
    for (std::int32_t i = 2; i <= 8; ++i) {
        tileMap.SetType(i, 2, TILE_SOLID);
        tileMap.SetType(i, 6, TILE_SOLID);
    }
    for (std::int32_t i = 2; i <= 6; ++i) {
        tileMap.SetType(2, i, TILE_SOLID);
        tileMap.SetType(8, i, TILE_SOLID);
    }
    Hold({KEY_TILDE});
    Tick();
    Release({KEY_TILDE});
    ASSERT_EQ(editLayer, TYPE_LAYER);
    selectedType = TILE_HURT;
    FloodAt(5, 4);
    EXPECT_EQ(tileMap.GetType(3, 3), TILE_HURT);
    EXPECT_EQ(tileMap.GetType(7, 5), TILE_HURT);
    EXPECT_EQ(tileMap.GetType(2, 4), TILE_SOLID);
    EXPECT_EQ(tileMap.GetType(1, 4), TILE_EMPTY);
    EXPECT_EQ(tileMap.GetCode(1, 5, 4), 0) << "the picture layers are left alone";
    EXPECT_EQ(editHistory.UndoSteps(), 1u);
}

TEST_F(EditorFillKeysTest, AFillThatRunsOutOfMemoryChangesNothingKeepsTheWorkAndSaysSo)
{
    OneLayerMap(1024);
    editLayer = TYPE_LAYER;
    Stroke(1, 1, 2);
    const std::size_t before = CellsHash();
    // The fill's marks, a bit a cell, are its first large allocation.
    failAllocationOf = 64 * 1024;
    FloodAt(10, 10);
    EXPECT_EQ(failAllocationOf, 0u) << "no allocation of that size was tried";
    EXPECT_EQ(CellsHash(), before);
    EXPECT_TRUE(RecoveryFileExists());
    EXPECT_NE(editorMessage.find("Too large an edit for the memory"), std::string::npos) << editorMessage;
    EXPECT_GT(editorMessageTicks, 0);
}

TEST_F(EditorFillKeysTest, AFillTooLargeToUndoIsAskedAboutAndSaidToBeForGood)
{
    editHistory = EditHistory(EditHistory::DEFAULT_MAX_STEPS, 64);
    FloodAt(10, 10);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Too large to undo. Do it anyway?");
    EXPECT_EQ(tileMap.GetCode(1, 10, 10), 0) << "No: nothing filled";
    answerYes = true;
    FloodAt(10, 10);
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(tileMap.GetCode(1, 10, 10), selectedTile);
    EXPECT_EQ(editHistory.UndoSteps(), 0u);
    EXPECT_EQ(editorMessage, "Done. It cannot be undone");
}

}  // namespace
