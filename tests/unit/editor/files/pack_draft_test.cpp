// K saves the edited level into the pack being made in pack-drafts/ beside the levels folder: the
// first time with the title asked for, then appended; a name already there is saved over in place.
#include "unit/editor/editor_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "editor/files/pack_draft.h"
#include "editor/model/state.h"
#include "play/level_list.h"
#include "session/packs/pack_manifest.h"
#include "support/scratch_dir.h"

using namespace editor_test;

namespace {

// Points the player's level folder at a scratch levels directory, so that K puts its drafts in
// pack-drafts beside it, where Manifest reads them back. The title dialog is answered from
// textAnswer and leaves its prompt in questions, which shows whether a save started a new pack or
// went into the existing one.
class EditorPackDraftTest : public EditorTest {
protected:
    TempFolder folder{"pack-draft"};

    void SetUp() override
    {
        EditorTest::SetUp();
        std::filesystem::create_directories(folder.Path() + "/levels");
        SetPlayerLevelFolder(folder.Path() + "/levels/");
    }

    void TearDown() override
    {
        SetPlayerLevelFolder("");
        editedFileName.clear();
        EditorTest::TearDown();
    }

    // A manifest that cannot be read fails the test with its first fault but still returns, so the
    // caller's own checks run as well.
    PackManifest Manifest(const std::string& id)
    {
        PackManifest manifest;
        std::vector<std::string> faults;
        EXPECT_TRUE(ReadPackManifestFile(folder.Path() + "/pack-drafts/" + id + "/pack.ini", manifest, faults))
            << (faults.empty() ? "" : faults.front());
        return manifest;
    }
};

TEST_F(EditorPackDraftTest, TheFirstSaveAsksTheTitleAndTheNextOnesAppend)
{
    Press({KEY_K});
    EXPECT_EQ(questions, std::vector<std::string>{"text: Title of the new pack:"});
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/pack-drafts")) << "a cancelled title makes nothing";

    textAnswer = "My Caves!";
    Press({KEY_K});
    PackManifest manifest = Manifest("my-caves");
    EXPECT_EQ(manifest.title, "My Caves!");
    EXPECT_EQ(manifest.version, 1);
    // The level has no name yet, so it goes into the pack as level.map.
    EXPECT_EQ(manifest.levels, std::vector<std::string>{"level.map"});
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() + "/pack-drafts/my-caves/level.map"));

    questions.clear();
    editedFileName = "deep.tmx";
    Press({KEY_K});
    // The first press appends deep.map, the second finds that name and saves over it, so the list
    // ends with two entries, not three.
    Press({KEY_K});
    EXPECT_TRUE(questions.empty()) << "the draft is there: no title asked";
    EXPECT_EQ(Manifest("my-caves").levels, (std::vector<std::string>{"level.map", "deep.map"}));
}

TEST(PackDraftNames, TitlesGiveIdsAndTheDraftsFolderLiesBesideTheLevels)
{
    // Letters are lowered, each run of other characters becomes one hyphen, and hyphens at the
    // ends are dropped; a title with nothing left gives "pack".
    const struct {
        const char* title;
        const char* id;
    } ids[] = {{"My Caves!", "my-caves"}, {"  --  ", "pack"}, {"Ünïcode 2", "n-code-2"}, {"a.b", "a-b"}};
    for (const auto& row : ids) {
        EXPECT_EQ(PackIdFromTitle(row.title), row.id) << row.title;
        EXPECT_TRUE(IsPackId(PackIdFromTitle(row.title))) << row.title;
    }
    // The last folder is replaced whether or not the path ends in a slash.
    EXPECT_EQ(PackDraftsFolder("/home/u/.local/share/brellox/levels/"), "/home/u/.local/share/brellox/pack-drafts");
    EXPECT_EQ(PackDraftsFolder("data/levels"), "data/pack-drafts");
}

}  // namespace
