// "&Change Map..." on real files: the copy into "MAPBMP", the time-stamped copy only when the target
// holds a different picture, and a target that is the chosen file never destroyed.
#include "app/map_file_copy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// This fixed time is passed as the current time, and kStamp spells the same moment, so the two
// constants must change together.
constexpr std::time_t kNow = 1449671405;  // 2015-12-09 14:30:05 UTC
const char* kStamp = "20151209143005.BMP";

// Gives each test its own directory with a "tree" and a "pictures" folder. MAPBMP is not made
// here, so a test that does not write into it passes only if CopyMapFile creates the folder.
class MapFileCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Backup names carry local time. With the zone fixed to UTC, and tzset making the C
        // library take it up, kNow gives kStamp on any machine.
        setenv("TZ", "UTC", 1);
        tzset();
        // Process id and test name keep test processes that run side by side apart; the remove_all
        // below clears what an earlier run with the same id may have left.
        m_dir = fs::temp_directory_path() / ("pembrosk-ddx-map-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "tree");
        fs::create_directories(m_dir / "pictures");
        // Paths are joined by plain concatenation, so both folder strings must end in a slash.
        m_treeDir = (m_dir / "tree").string() + "/";
        m_mapDir = m_treeDir + "MAPBMP/";
    }
    void TearDown() override {
        // The error_code overloads keep a failed cleanup from throwing. The old directory is
        // restored first because one test moves into the tree that is removed next.
        std::error_code ec;
        fs::current_path(m_oldCwd, ec);
        fs::remove_all(m_dir, ec);
    }
    // Makes missing parent folders, so writing below m_mapDir also creates MAPBMP. The temporary
    // stream closes at the end of the statement, so the bytes can be read back at once.
    static void Write(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, so a missing copy fails the
    // comparison with its expected text.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Counts the entries to catch stray files that checks by name would miss. The iterator throws
    // if the folder does not exist.
    size_t FilesInMapFolder() const {
        size_t n = 0;
        for (auto& e : fs::directory_iterator(m_mapDir)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }
    // The name may hold a subfolder, as in "sym/plant.bmp". An absolute name replaces the whole
    // path by the rules of operator/, so Picture("/") is just "/".
    CString Picture(const char* name) const { return (m_dir / "pictures" / name).string(); }

    // Set when the fixture is constructed, before a test body can change the directory.
    fs::path m_oldCwd = fs::current_path();
    fs::path m_dir;
    CString m_treeDir;
    CString m_mapDir;
};

TEST_F(MapFileCopyTest, BackupNameIsTargetWithLocalTimeAndBmp) {
    // The stamp follows the whole target name, extension included: "plant.bmp" becomes
    // "plant.bmp20151209143005.BMP".
    EXPECT_EQ(MapBackupName("/x/MAPBMP/plant.bmp", kNow), CString("/x/MAPBMP/plant.bmp") + kStamp);
    EXPECT_EQ(MapFolder("/x/"), "/x/MAPBMP/");
}

TEST_F(MapFileCopyTest, NewPictureIsCopiedUnderItsOwnName) {
    Write(Picture("plant.bmp"), "new");
    // The blanks around the path must be trimmed, or the file would not be found.
    const MapCopyResult r = CopyMapFile("  " + Picture("plant.bmp") + " ", "", m_treeDir, kNow);
    EXPECT_FALSE(r.bFailed) << r.strError;
    EXPECT_EQ(r.strMapFile, m_mapDir + "plant.bmp");
    EXPECT_EQ(Read(m_mapDir + "plant.bmp"), "new");
    EXPECT_EQ(FilesInMapFolder(), 1u);
}

// Whether the picture already in MAPBMP under that name is kept as a time-stamped copy depends on whether
// it is the group's own picture until now.
TEST_F(MapFileCopyTest, DifferentPictureOfThatNameIsKeptWithATimeStamp) {
    struct Case {
        const char* what;
        // Passed as the second argument of CopyMapFile: the picture the group had before this
        // choice.
        CString oldMapFile;
        bool backup;
    };
    // The last spelling resolves to the same file through "." and "..", so comparing the two names
    // as text would wrongly give a backup.
    const Case cases[] = {
        {"another group's picture", Picture("other.bmp"), true},
        {"no picture until now", "", true},
        {"the group's own picture", m_mapDir + "plant.bmp", false},
        {"the group's own picture, spelled otherwise", m_treeDir + "./MAPBMP/../MAPBMP/plant.bmp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty folder; a backup left by the case before would upset the
        // file count.
        fs::remove_all(m_mapDir);
        Write(m_mapDir + "plant.bmp", "old");
        Write(Picture("plant.bmp"), "new");
        const MapCopyResult r = CopyMapFile(Picture("plant.bmp"), c.oldMapFile, m_treeDir, kNow);
        EXPECT_FALSE(r.bFailed) << r.strError;
        EXPECT_EQ(r.strMapFile, m_mapDir + "plant.bmp");
        EXPECT_EQ(Read(m_mapDir + "plant.bmp"), "new");
        EXPECT_EQ(fs::exists(m_mapDir + "plant.bmp" + kStamp), c.backup);
        if (c.backup) {
            EXPECT_EQ(Read(m_mapDir + "plant.bmp" + kStamp), "old");
        }
        // Two files are the new picture and the backup, one is the new picture alone.
        EXPECT_EQ(FilesInMapFolder(), c.backup ? 2u : 1u);
    }
}

// The time stays at kNow, so all three replacements ask for the same stamp. The first backup gets
// the plain name and the later ones "-1" and "-2", so no backup overwrites another.
TEST_F(MapFileCopyTest, ReplacementsWithinOneSecondKeepEveryReplacedPicture) {
    Write(m_mapDir + "plant.bmp", "first");
    const char* pictures[] = {"second", "third", "fourth"};
    for (const char* picture : pictures) {
        Write(Picture("plant.bmp"), picture);
        // The old picture is named as other.bmp, so the file in the target place never counts as
        // the group's own and is backed up each time.
        const MapCopyResult r = CopyMapFile(Picture("plant.bmp"), Picture("other.bmp"), m_treeDir, kNow);
        ASSERT_FALSE(r.bFailed) << r.strError;
    }
    const CString stamped = m_mapDir + "plant.bmp20151209143005";
    EXPECT_EQ(Read(stamped + ".BMP"), "first");
    EXPECT_EQ(Read(stamped + "-1.BMP"), "second");
    EXPECT_EQ(Read(stamped + "-2.BMP"), "third");
    EXPECT_EQ(Read(m_mapDir + "plant.bmp"), "fourth");
}

// Copying a file onto itself would empty it on opening for writing, so the target must be
// recognised under each of these names.
TEST_F(MapFileCopyTest, ChoosingTheTargetItselfLeavesItUntouched) {
    Write(m_mapDir + "plant.bmp", "picture");
    fs::create_directories(m_dir / "pictures" / "sym");
    fs::create_symlink(m_mapDir + "plant.bmp", Picture("sym/plant.bmp"));
    fs::create_directories(m_dir / "pictures" / "hard");
    // A hard link has its own path with nothing to resolve; only the identity of the file shows
    // that it is the target.
    fs::create_hard_link(m_mapDir + "plant.bmp", Picture("hard/plant.bmp"));
    const CString spellings[] = {
        m_mapDir + "plant.bmp",
        m_treeDir + "MAPBMP/./plant.bmp",
        Picture("hard/plant.bmp"),
        Picture("sym/plant.bmp"),
    };
    for (const CString& chosen : spellings) {
        SCOPED_TRACE(chosen);
        // With other.bmp as the old picture a different file would call for a backup; here none
        // may appear, since nothing is replaced.
        const MapCopyResult r = CopyMapFile(chosen, Picture("other.bmp"), m_treeDir, kNow);
        EXPECT_FALSE(r.bFailed) << r.strError;
        EXPECT_EQ(r.strMapFile, m_mapDir + "plant.bmp");
        EXPECT_EQ(Read(m_mapDir + "plant.bmp"), "picture");
        EXPECT_FALSE(fs::exists(m_mapDir + "plant.bmp" + kStamp));
    }
}

// The reverse of the case above: the target is a symbolic link to the chosen file, and writing
// through it would truncate the source before it is read.
TEST_F(MapFileCopyTest, TargetThatLinksToTheChosenFileIsNotTruncated) {
    Write(Picture("plant.bmp"), "picture");
    fs::create_directories(m_mapDir);
    fs::create_symlink(Picture("plant.bmp"), m_mapDir + "plant.bmp");
    const MapCopyResult r = CopyMapFile(Picture("plant.bmp"), "", m_treeDir, kNow);
    EXPECT_FALSE(r.bFailed) << r.strError;
    EXPECT_EQ(Read(Picture("plant.bmp")), "picture");
    EXPECT_EQ(Read(m_mapDir + "plant.bmp"), "picture");
}

TEST_F(MapFileCopyTest, RelativeNameIsTakenFromTheCurrentDirectoryAndKeepsItsName) {
    Write(Picture("plant.bmp"), "new");
    fs::current_path(m_dir / "pictures");
    // The result must be the full path in the map folder, although the chosen name has no folder
    // part.
    const MapCopyResult r = CopyMapFile("plant.bmp", Picture("old/elsewhere.bmp"), m_treeDir, kNow);
    EXPECT_FALSE(r.bFailed) << r.strError;
    EXPECT_EQ(r.strMapFile, m_mapDir + "plant.bmp");
    EXPECT_EQ(Read(m_mapDir + "plant.bmp"), "new");
}

TEST_F(MapFileCopyTest, EmptyPathClearsTheMapFile) {
    // Blanks alone trim to an empty path, which counts as success and returns no picture, even
    // though the group had one.
    const MapCopyResult r = CopyMapFile("   ", m_mapDir + "plant.bmp", m_treeDir, kNow);
    EXPECT_FALSE(r.bFailed);
    EXPECT_EQ(r.strMapFile, "");
}

TEST_F(MapFileCopyTest, FailuresAreReportedAndKeepTheOldPicture) {
    Write(m_mapDir + "plant.bmp", "old");
    MapCopyResult r = CopyMapFile(Picture("missing.bmp"), m_mapDir + "plant.bmp", m_treeDir, kNow);
    EXPECT_TRUE(r.bFailed);
    EXPECT_NE(r.strError.find("missing.bmp"), CString::npos) << r.strError;
    // On failure the old picture's name comes back, so the group can keep it.
    EXPECT_EQ(r.strMapFile, m_mapDir + "plant.bmp");

    // This path is the file system root, which has no file name to copy under.
    r = CopyMapFile(Picture("/"), m_mapDir + "plant.bmp", m_treeDir, kNow);
    EXPECT_TRUE(r.bFailed);

    // A file where the folder should be: the folder cannot be made.
    const CString blocked = (m_dir / "blocked").string() + "/";
    Write(blocked + "MAPBMP", "not a folder");
    Write(Picture("plant.bmp"), "new");
    r = CopyMapFile(Picture("plant.bmp"), "kept.bmp", blocked, kNow);
    EXPECT_TRUE(r.bFailed);
    // The old name is returned just as it was passed, without the folder put in front.
    EXPECT_EQ(r.strMapFile, "kept.bmp");
    EXPECT_EQ(Read(m_mapDir + "plant.bmp"), "old");
}

}  // namespace
