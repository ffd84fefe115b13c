// Installing packs: the crafted archives refused with nothing written, the version rules, the
// old pack kept whole when a new one fails, the shipped packs' ids taken, the dropped archives.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session/packs/pack_install.h"
#include "session/packs/pack_places.h"
#include "support/headless.h"
#include "support/scratch_dir.h"
#include "support/tiny_level.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;

namespace {

// The crafted archives lie in the source tree, in the corpus folder of the archive fuzzing, so a
// change to one of them reaches these tests as well.
std::string Crafted(const std::string& name)
{
    return std::string(SourceDir()) + "/tests/fuzz/corpus/pack_archive/" + name;
}

std::string ManifestText(const std::string& id, int version, const std::string& levels = "a.map, b.map")
{
    return "id = " + id + "\nversion = " + std::to_string(version) + "\ntitle = T\nauthor = A\nlicence = L\n" +
           "levels = " + levels + "\n";
}

// A pack archive made by the game's own writer, at `path`.
void WritePack(const std::string& path, const std::string& id, int version, const std::string& levelBytes = "lvl",
               std::vector<PackFile> extra = {})
{
    // Only a.map's bytes vary from call to call, so a test can tell from that one level which
    // archive was installed. The extra files are not named in the manifest.
    std::vector<PackFile> files = {{"pack.ini", ManifestText(id, version)}, {"a.map", levelBytes}, {"b.map", "b"}};
    files.insert(files.end(), extra.begin(), extra.end());
    std::string archive;
    std::string reason;
    // A failed ASSERT leaves this helper only; the calling test runs on and is marked as failed.
    ASSERT_TRUE(WritePackArchive(files, PackArchiveTimeFor(nullptr), archive, reason)) << reason;
    WriteFileBytes(path, std::vector<std::uint8_t>(archive.begin(), archive.end()));
}

// Each test gets a scratch folder of its own. The packs folder inside it is only named here and
// not made, which the tests of a first install and of dropped archives rely on.
class PackInstallTest : public testing::Test {
protected:
    ScratchDir scratch;
    // Members are initialised in the order of their declaration, so scratch has to stand above
    // packs.
    std::string packs = scratch.Path() + "/data/packs";

    PackInstallResult Install(const std::string& archive, const std::vector<std::string>& reserved = {})
    {
        return InstallPack(archive, packs, reserved);
    }
};

struct Refusal {
    const char* archive;
    // A piece of the refusal's message, not the whole of it.
    const char* because;
};

// GoogleTest finds this by the argument's type, so it must stay in Refusal's namespace. Without it
// a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.archive;
}

// Joins the fixture with a parameter, so the table uses the same Install and packs folder as the
// plain TEST_F cases.
class CraftedArchiveTest : public PackInstallTest, public testing::WithParamInterface<Refusal> {};

TEST_P(CraftedArchiveTest, IsRefusedWithNothingWritten)
{
    // An old pack is put in place first, under the id that the good crafted archives use, so that
    // a refusal has something it could spoil. Its version 0 is below that of any numbered release
    // after it.
    WritePack(scratch.Path() + "/old.brxpack", "crafted", 0);
    ASSERT_EQ(Install(scratch.Path() + "/old.brxpack").outcome, PackInstallOutcome::INSTALLED);
    // The listings give names only, so a level's bytes are kept as well: a file overwritten under
    // its old name would not show in them. The bar keeps the two folders' names apart.
    const std::string before = FolderListing(packs) + "| " + FolderListing(packs + "/crafted");
    const std::string oldLevel = scratch.Read("data/packs/crafted/a.map");

    const PackInstallResult result = Install(Crafted(GetParam().archive));
    EXPECT_EQ(result.outcome, PackInstallOutcome::REFUSED);
    EXPECT_NE(result.message.find(GetParam().because), std::string::npos) << result.message;
    EXPECT_EQ(FolderListing(packs) + "| " + FolderListing(packs + "/crafted"), before);
    EXPECT_EQ(scratch.Read("data/packs/crafted/a.map"), oldLevel);
    // The absolute entry is named /tmp/x, which is this very path where the system's temporary
    // folder is /tmp.
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "x")) << "an entry escaped";
}

// Each row needs its archive in the corpus folder, except no_such.brxpack, which must stay absent
// to give the system's own message. The text for lying_size stops after the entry's name, so the
// rest of that message is left open, while the other rows tie the refusal to its own cause.
INSTANTIATE_TEST_SUITE_P(
    Table, CraftedArchiveTest,
    testing::Values(Refusal{"dot_dot.brxpack", "entry '../x' leaves the pack's folder"},
                    Refusal{"backslash_dot_dot.brxpack", "entry '..\\x' leaves the pack's folder"},
                    Refusal{"absolute.brxpack", "entry '/tmp/x' is an absolute path"},
                    Refusal{"in_folder.brxpack", "entry 'sub/c.map' is in a folder"},
                    Refusal{"link.brxpack", "entry 'a.map' is a link"},
                    Refusal{"folder_named_like_level.brxpack", "entry 'a.map/' is a folder"},
                    Refusal{"fifo.brxpack", "entry 'a.map' is not a regular file"},
                    Refusal{"many_entries.brxpack", "it has 101 entries, at most 100"},
                    Refusal{"bomb.brxpack", "entry 'a.map' inflates past 64 MiB"},
                    Refusal{"lying_size.brxpack", "entry 'pack.ini' "},
                    Refusal{"damaged.brxpack", "entry 'a.map' is damaged"},
                    Refusal{"cut_short.brxpack", "it is not a pack archive"},
                    Refusal{"missing_level.brxpack", "level 'c.map' is named in pack.ini but is not in the pack"},
                    Refusal{"duplicate_level.brxpack", "pack.ini: line 7: levels: 'a.map' is listed twice"},
                    Refusal{"duplicate_entry.brxpack", "two of its entries have the same name"},
                    Refusal{"no_manifest.brxpack", "it holds no pack.ini"},
                    Refusal{"bad_manifest.brxpack", "pack.ini: line 2: id 'Not An Id'"},
                    Refusal{"no_such.brxpack", "No such file"}));

TEST_F(PackInstallTest, TheCraftedGoodArchivesInstall)
{
    struct Good {
        const char* archive;
        const char* listing;
    };
    // untyped_mode: a Unix mode of 0600 with no file type, as Python's zipfile writes, is a file.
    const Good goods[] = {{"good.brxpack", "a.map b.map pack.ini "},
                          {"stored.brxpack", "a.map b.map pack.ini "},
                          {"untyped_mode.brxpack", "a.map b.map pack.ini "},
                          {"tiled_level.brxpack", "a.map b.tmx pack.ini "}};
    // All of these install as "crafted". Without clearing the folder, the second would meet the
    // first and could not come out as a fresh install.
    for (const Good& good : goods) {
        fs::remove_all(packs);
        const PackInstallResult result = Install(Crafted(good.archive));
        EXPECT_EQ(result.outcome, PackInstallOutcome::INSTALLED) << good.archive << ": " << result.message;
        EXPECT_EQ(FolderListing(packs + "/crafted"), good.listing) << good.archive;
    }
}

TEST_F(PackInstallTest, APackInstallsToAFolderOfItsIdHoldingItsFilesAlone)
{
    WritePack("p.brxpack", "meadows", 1, "level a", {{"README.txt", "hello"}});
    const PackInstallResult result = Install(scratch.Path() + "/p.brxpack");
    ASSERT_EQ(result.outcome, PackInstallOutcome::INSTALLED) << result.message;
    EXPECT_EQ(result.folder, packs + "/meadows");
    // One name alone means that no building folder and no copy of the archive is left beside the
    // pack.
    EXPECT_EQ(FolderListing(packs), "meadows ");
    // The listing is in byte order, capitals before small letters, and ends each name with a
    // space.
    EXPECT_EQ(FolderListing(packs + "/meadows"), "README.txt a.map b.map pack.ini ");
    EXPECT_EQ(scratch.Read("data/packs/meadows/a.map"), "level a");
    // The README is installed but is no level: the levels come from the manifest and not from the
    // files found.
    EXPECT_EQ(result.manifest.levels, (std::vector<std::string>{"a.map", "b.map"}));
}

TEST_F(PackInstallTest, OnlyAHigherVersionInstallsOverTheOldAndSaysWhichIsInstalled)
{
    struct Step {
        int version;
        PackInstallOutcome outcome;
        const char* message;
        int installedAfter;
    };
    // The rows run in order on one folder, so each starts from the installedAfter of the row
    // above. Going from 3 to 10 also shows that versions compare as numbers, since as text "10"
    // would sort before "3".
    const Step steps[] = {
        {3, PackInstallOutcome::INSTALLED, "'meadows' version 3 (T) is installed", 3},
        {3, PackInstallOutcome::ALREADY_INSTALLED, "'meadows' version 3 is already installed", 3},
        {2, PackInstallOutcome::REFUSED, "version 3 of 'meadows' is installed, and this archive holds the older version 2", 3},
        {0, PackInstallOutcome::REFUSED, "version 3 of 'meadows' is installed", 3},
        {10, PackInstallOutcome::UPDATED, "is installed over version 3", 10},
    };
    for (const Step& step : steps) {
        // The level's bytes carry the version. After the refused version 2, a.map must still read
        // "v3", which proves the files on disk and not just the message.
        WritePack("p.brxpack", "meadows", step.version, "v" + std::to_string(step.version));
        const PackInstallResult result = Install(scratch.Path() + "/p.brxpack");
        EXPECT_EQ(result.outcome, step.outcome) << step.version << ": " << result.message;
        EXPECT_NE(result.message.find(step.message), std::string::npos) << result.message;
        EXPECT_EQ(scratch.Read("data/packs/meadows/a.map"), "v" + std::to_string(step.installedAfter));
        EXPECT_EQ(FolderListing(packs), "meadows ") << "nothing left beside it";
    }
}

TEST(PackVersion, RulesAsATable)
{
    // The arguments are whether a pack is installed, its version, and the version on offer.
    EXPECT_EQ(JudgePackVersion(false, -1, 0), PackVersionVerdict::FIRST);
    // With nothing installed the old version is ignored: 5 against 1 would otherwise be OLDER.
    EXPECT_EQ(JudgePackVersion(false, 5, 1), PackVersionVerdict::FIRST);
    EXPECT_EQ(JudgePackVersion(true, 1, 2), PackVersionVerdict::NEWER);
    EXPECT_EQ(JudgePackVersion(true, 2, 2), PackVersionVerdict::SAME);
    EXPECT_EQ(JudgePackVersion(true, 3, 2), PackVersionVerdict::OLDER);
    // An installed version 0 is a real version and does not count as none.
    EXPECT_EQ(JudgePackVersion(true, 0, 999999999), PackVersionVerdict::NEWER);
}

TEST_F(PackInstallTest, AnInstallThatCannotBeReadIsReplacedAndOneThatIsNotAFolderIsNot)
{
    fs::create_directories(packs + "/meadows");
    // A lone "?" is no manifest, so there is no old version to compare with. The install goes
    // ahead, but as UPDATED, since a folder was there before.
    WriteFileBytes(packs + "/meadows/pack.ini", {'?'});
    WritePack("p.brxpack", "meadows", 1);
    const PackInstallResult result = Install(scratch.Path() + "/p.brxpack");
    EXPECT_EQ(result.outcome, PackInstallOutcome::UPDATED) << result.message;
    EXPECT_NE(result.message.find("over an install that could not be read"), std::string::npos) << result.message;
    EXPECT_EQ(FolderListing(packs + "/meadows"), "a.map b.map pack.ini ");

    fs::remove_all(packs + "/meadows");
    // The link points at the scratch folder itself, so a level written through it would turn up as
    // scratch's a.map, which is looked for below. The link must also survive, neither followed nor
    // replaced.
    fs::create_directory_symlink(scratch.Path(), packs + "/meadows");
    const PackInstallResult linked = Install(scratch.Path() + "/p.brxpack");
    EXPECT_EQ(linked.outcome, PackInstallOutcome::REFUSED);
    EXPECT_NE(linked.message.find("is in the way"), std::string::npos) << linked.message;
    EXPECT_TRUE(fs::is_symlink(packs + "/meadows"));
    EXPECT_FALSE(fs::exists(scratch.Path() + "/a.map")) << "nothing written through the link";
}

TEST_F(PackInstallTest, AFailedInstallLeavesTheOldPackAsItWas)
{
    WritePack("v1.brxpack", "meadows", 1, "old");
    ASSERT_EQ(Install(scratch.Path() + "/v1.brxpack").outcome, PackInstallOutcome::INSTALLED);
    WritePack("v2.brxpack", "meadows", 2, "new");
    // A packs folder that takes no new folder, for a player without root's rights.
    chmod(scratch.Path().c_str(), 0755);
    // The folders above stay open to be passed through, so the only obstacle is packs itself: mode
    // 0555 lets it be read and entered but takes no new entry. Root ignores these bits, hence the
    // call through AsUnprivileged. Both archives are written before this point.
    chmod((scratch.Path() + "/data").c_str(), 0755);
    chmod(packs.c_str(), 0555);
    EXPECT_TRUE(AsUnprivileged([&] { return Install(scratch.Path() + "/v2.brxpack").outcome == PackInstallOutcome::REFUSED; }));
    // Write permission comes back, as nothing inside the folder could be removed without it.
    chmod(packs.c_str(), 0700);
    EXPECT_EQ(scratch.Read("data/packs/meadows/a.map"), "old");
    EXPECT_EQ(FolderListing(packs), "meadows ");
}

TEST_F(PackInstallTest, LeftoversOfAKilledInstallAreSweptAndASetAsidePackComesBack)
{
    // The pack being installed has another id than the one set aside, so the sweep has to cover
    // the whole packs folder and not only the leftovers of its own pack.
    WritePack("p.brxpack", "other", 1);
    // Killed while building: a half-made folder. Killed between the two renames of a swap: the
    // old pack set aside and its place empty.
    fs::create_directories(packs + "/.brellox-install-Ab12Cd");
    WriteFileBytes(packs + "/.brellox-install-Ab12Cd/a.map", {'x'});
    fs::create_directories(packs + "/.brellox-old-Zz99Yy");
    // The set-aside folder's name does not tell whose it was. Only the id in this manifest leads
    // it back to packs/meadows.
    WriteFileBytes(packs + "/.brellox-old-Zz99Yy/pack.ini", [] {
        const std::string text = ManifestText("meadows", 4);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }());
    ASSERT_EQ(Install(scratch.Path() + "/p.brxpack").outcome, PackInstallOutcome::INSTALLED);
    EXPECT_EQ(FolderListing(packs), "meadows other ");
    EXPECT_TRUE(IsPackInstallLeftoverName(".brellox-install-Ab12Cd"));
    // A leftover needs the leading dot and something after the prefix, so a folder that merely
    // resembles one is not taken for it.
    EXPECT_FALSE(IsPackInstallLeftoverName(".brellox-install-"));
    EXPECT_FALSE(IsPackInstallLeftoverName("brellox-install-Ab12Cd"));
}

TEST_F(PackInstallTest, AReservedIdIsRefused)
{
    // Version 99 shows that a high version does not get past a reserved id. The id stands second
    // in the list, so the whole list has to be searched.
    WritePack("p.brxpack", "brellox-bonus", 99);
    const PackInstallResult result = Install(scratch.Path() + "/p.brxpack", {"other", "brellox-bonus"});
    EXPECT_EQ(result.outcome, PackInstallOutcome::REFUSED);
    EXPECT_NE(result.message.find("the id 'brellox-bonus' belongs to a pack that comes with the game"),
              std::string::npos)
        << result.message;
    EXPECT_FALSE(fs::exists(packs + "/brellox-bonus"));
}

TEST_F(PackInstallTest, TheShippedPacksIdsAreReadFromTheirFoldersAndArchives)
{
    const std::string shipped = scratch.Path() + "/data/game-packs";
    // Neither the folder "bonus" nor the archive "extra" is named after its id, so both ids can
    // only come from the manifests.
    fs::create_directories(shipped + "/bonus");
    const std::string text = ManifestText("brellox-bonus", 1);
    WriteFileBytes(shipped + "/bonus/pack.ini", std::vector<std::uint8_t>(text.begin(), text.end()));
    WritePack(shipped + "/extra.brxpack", "brellox-extra", 1);
    EXPECT_EQ(ShippedPackIds(shipped), (std::vector<std::string>{"brellox-bonus", "brellox-extra"}));
    EXPECT_TRUE(ShippedPackIds(scratch.Path() + "/nowhere").empty());

    // Making a pack takes none of them only when it is written into that folder: the build's own.
    struct Making {
        std::string archive;
        std::vector<std::string> reserved;
    };
    const std::vector<std::string> both = {"brellox-bonus", "brellox-extra"};
    // The paths are judged by where they lead, not by their text: bonus/../new.brxpack is in the
    // shipped folder itself, bonus/inside.brxpack is one level too deep, and game-packs-2 only
    // begins with the same letters.
    const Making cases[] = {{scratch.Path() + "/mine.brxpack", both},
                            {shipped + "/bonus/../new.brxpack", {}},
                            {shipped + "/bonus.brxpack", {}},
                            {shipped + "/bonus/inside.brxpack", both},
                            {scratch.Path() + "/data/game-packs-2/x.brxpack", both}};
    for (const Making& c : cases) {
        EXPECT_EQ(ReservedIdsForMaking(shipped, c.archive), c.reserved) << c.archive;
    }
    // With no shipped folder there are no ids to keep back.
    EXPECT_TRUE(ReservedIdsForMaking("", "mine.brxpack").empty());
}

TEST_F(PackInstallTest, DroppedArchivesInstallOnceAndNothingIsMadeWithoutAPacksFolder)
{
    EXPECT_TRUE(InstallDroppedPacks(packs, {}).empty());
    EXPECT_FALSE(fs::exists(packs)) << "no packs folder is made";

    fs::create_directories(packs);
    // Written b before a, yet the results below come in order of file name, so results[0] is the
    // pack "first" from a.brxpack.
    WritePack(packs + "/b.brxpack", "second", 1);
    WritePack(packs + "/a.brxpack", "first", 2);
    // Two bytes that are no archive still get a result of their own, and do not stop the others.
    // The text file gets none, which is why three results are expected from four files.
    WriteFileBytes(packs + "/c.brxpack", {'n', 'o'});
    WriteFileBytes(packs + "/notes.txt", {'n'});
    std::vector<PackInstallResult> results = InstallDroppedPacks(packs, {});
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].outcome, PackInstallOutcome::INSTALLED);
    EXPECT_EQ(results[0].manifest.id, "first");
    EXPECT_EQ(results[1].outcome, PackInstallOutcome::INSTALLED);
    EXPECT_EQ(results[2].outcome, PackInstallOutcome::REFUSED);
    EXPECT_EQ(results[2].archive, packs + "/c.brxpack");
    EXPECT_EQ(FolderListing(packs), "a.brxpack b.brxpack c.brxpack first notes.txt second ");

    // The archives stay in the folder after installing, so each later pass meets them again and
    // must find the same version in place.
    results = InstallDroppedPacks(packs, {});
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].outcome, PackInstallOutcome::ALREADY_INSTALLED);
    EXPECT_EQ(results[1].outcome, PackInstallOutcome::ALREADY_INSTALLED);

    const std::vector<InstalledPack> installed = ListInstalledPacks(packs);
    // Only the two pack folders count here, not the archives and the text file lying beside them.
    ASSERT_EQ(installed.size(), 2u);
    EXPECT_EQ(installed[0].manifest.id, "first");
    EXPECT_TRUE(installed[0].faults.empty());
}

// Removing takes the pack's folder and the archives of its id dropped beside it, which would
// install it again; other packs and files stay.
TEST_F(PackInstallTest, ARemovedPackTakesItsDroppedArchivesAndNothingElse)
{
    fs::create_directories(packs);
    WritePack(packs + "/a.brxpack", "first", 1);
    WritePack(packs + "/b.brxpack", "second", 1);
    WriteFileBytes(packs + "/notes.txt", {'n'});
    InstallDroppedPacks(packs, {});
    std::string reason;
    // The archive a.brxpack does not carry the id in its name, so it has to be matched by the
    // manifest inside.
    ASSERT_TRUE(RemoveInstalledPack(packs, "first", reason)) << reason;
    EXPECT_EQ(FolderListing(packs), "b.brxpack notes.txt second ");
    // With a.brxpack gone, the only result is that of b.brxpack, and "first" does not come back.
    EXPECT_TRUE(InstallDroppedPacks(packs, {})[0].outcome == PackInstallOutcome::ALREADY_INSTALLED);

    // Removing a pack that is not there is a failure with a reason, not a silent success.
    EXPECT_FALSE(RemoveInstalledPack(packs, "first", reason));
    EXPECT_NE(reason.find("not installed"), std::string::npos) << reason;
    // A path is not an id. The listing afterwards shows that "second" was not touched.
    EXPECT_FALSE(RemoveInstalledPack(packs, "../second", reason));
    EXPECT_EQ(FolderListing(packs), "b.brxpack notes.txt second ");
}

TEST(PackPlaces, APacksPlayerFolderIsUnderItsIdAndOnlyForAnId)
{
    EXPECT_EQ(PackPlayerFolder("/home/p/.local/share/brellox/packs-progress", "meadows"),
              "/home/p/.local/share/brellox/packs-progress/meadows");
    // An empty result means that there is no folder. Joined as they stand, "../etc" would lead out
    // of the base, an empty id would give the base itself, and an empty base would put the folder
    // at the root as "/meadows".
    EXPECT_EQ(PackPlayerFolder("/x", "../etc"), "");
    EXPECT_EQ(PackPlayerFolder("/x", ""), "");
    EXPECT_EQ(PackPlayerFolder("", "meadows"), "");
}

}  // namespace
