/*
 * Checks that SaveStore keeps typed values through rewrites, damaged files, refused names, failed
 * writes and a kill in the middle of a save. The tests share a fixture with a data folder inside a
 * temporary folder and a store over it. Values are often read back through a second store on the
 * same folder, so that they cannot come from the memory of the object that wrote them. Listing the
 * folder then shows what a call left behind. Where a warning is part of the contract, stderr is
 * captured around the calls that should print it.
 */
#include "engine/services/save_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "case_name.h"
#include "engine/services/detail/atomic_file.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveStore;

// Copies of a damaged file are recognised by this name followed by ".corrupt-".
constexpr const char* kFile = "GameData.es3";

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the text is written out before a store call that follows.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every name in a folder, for checking what a call left behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, and the tests compare whole lists and pick names by
    // index.
    std::sort(names.begin(), names.end());
    return names;
}

// Members are built in the order declared: the temporary folder first, then the path inside it,
// then the store over that path. The data folder itself is not created here, so a test that needs
// it before the first write must make it.
class SaveStoreTest : public testing::Test {
protected:
    TempFolder m_Temp;
    fs::path m_Data = m_Temp.Path() / "data";
    SaveStore m_Store{m_Data};

    // Makes three separate saves of the same file. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void WriteProgress(int coin, int level, bool haptics) {
        ASSERT_TRUE(m_Store.WriteInt(kFile, "coin", coin));
        ASSERT_TRUE(m_Store.WriteInt(kFile, "level", level));
        ASSERT_TRUE(m_Store.WriteBool(kFile, "haptics", haptics));
    }
    // Reads with defaults that differ from the expected values, so a missing key cannot pass for a
    // stored one: -1 for the numbers and the opposite of the expected bool for haptics.
    void ExpectProgress(int coin, int level, bool haptics) {
        SaveStore fresh(m_Data);
        EXPECT_EQ(fresh.ReadInt(kFile, "coin", -1), coin);
        EXPECT_EQ(fresh.ReadInt(kFile, "level", -1), level);
        EXPECT_EQ(fresh.ReadBool(kFile, "haptics", !haptics), haptics);
    }
};

TEST_F(SaveStoreTest, MissingFileOrKeyReadsTheDefaultAndWritesNothing) {
    EXPECT_FALSE(m_Store.FileExists(kFile));
    EXPECT_EQ(m_Store.ReadInt(kFile, "level", 1), 1);
    // The fixture has not made the folder either, so its absence shows that neither FileExists nor
    // ReadInt created it.
    EXPECT_FALSE(fs::exists(m_Data)) << "a read must not make the file";

    ASSERT_TRUE(m_Store.WriteInt(kFile, "level", 7));
    EXPECT_TRUE(m_Store.FileExists(kFile));
    EXPECT_EQ(m_Store.ReadInt(kFile, "level", 1), 7);
    EXPECT_EQ(m_Store.ReadInt(kFile, "coin", 0), 0);
    EXPECT_TRUE(m_Store.ReadBool(kFile, "haptics", true));
    // The finished save is the only entry: no temporary file stays beside it.
    EXPECT_EQ(Names(m_Data), std::vector<std::string>{kFile});
}

TEST_F(SaveStoreTest, RewritingOneKeyKeepsTheOthers) {
    WriteProgress(40, 3, false);
    ASSERT_TRUE(m_Store.WriteInt(kFile, "level", 4));
    ExpectProgress(40, 4, false);
}

TEST_F(SaveStoreTest, KeepsEachValueWithItsType) {
    // The lowest 32-bit value has no positive counterpart, so it would expose a sign handled apart
    // from the digits.
    ASSERT_TRUE(m_Store.WriteInt(kFile, "int", std::numeric_limits<std::int32_t>::min()));
    ASSERT_TRUE(m_Store.WriteBool(kFile, "bool", false));
    ASSERT_TRUE(m_Store.WriteFloat(kFile, "float", 0.1f));
    ASSERT_TRUE(m_Store.WriteString(kFile, "string", "h\u00e9 \"quoted\"\n"));

    SaveStore fresh(m_Data);
    EXPECT_EQ(fresh.ReadInt(kFile, "int", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE(fresh.ReadBool(kFile, "bool", true));
    EXPECT_EQ(fresh.ReadFloat(kFile, "float", 0.0f), 0.1f);
    EXPECT_EQ(fresh.ReadString(kFile, "string", ""), "h\u00e9 \"quoted\"\n");

    // A value of another type is not coerced: an int is not a bool, a bool not an int.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(fresh.ReadBool(kFile, "int", true));
    EXPECT_EQ(fresh.ReadInt(kFile, "bool", 9), 9);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[save]"), std::string::npos);

    const auto json = nlohmann::json::parse(ReadText(m_Data / kFile));
    EXPECT_EQ(json["bool"]["type"], "bool");
    EXPECT_EQ(json["float"]["type"], "float");
    // Widening 0.1f to a double before printing would give 0.10000000149011612 instead.
    EXPECT_EQ(json["float"]["value"].dump(), "0.1") << "floats are stored as they read";
    // The largest float, the smallest subnormal and a fraction with no exact binary form must all
    // come back bit for bit from text. The fresh store has read this file before, so it must also
    // notice each write made through the other store.
    for (const float value : {std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::denorm_min(), -1.0f / 3.0f}) {
        ASSERT_TRUE(m_Store.WriteFloat(kFile, "extreme", value));
        EXPECT_EQ(fresh.ReadFloat(kFile, "extreme", 0.0f), value);
    }

    testing::internal::CaptureStderr();
    // JSON has no form for NaN, and the bytes in the next call are not UTF-8. Both writes are
    // refused, and the last line shows that the earlier float survives.
    EXPECT_FALSE(m_Store.WriteFloat(kFile, "float", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(m_Store.WriteString(kFile, "string", "\xff\xfe"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(fresh.ReadFloat(kFile, "float", 0.0f), 0.1f);
}

TEST_F(SaveStoreTest, ClearingDeletesEveryFolderAndFileButNothingOutside) {
    WriteProgress(0, 1, true);
    fs::create_directories(m_Data / "cache" / "deep");
    WriteText(m_Data / "cache" / "deep" / "x.bin", "x");
    WriteText(m_Data / "notes.txt", "n");
    // A link to a folder outside must go as a link, with the folder it points at kept.
    const fs::path outside = m_Temp.Path() / "outside";
    fs::create_directories(outside);
    WriteText(outside / "keep.txt", "k");
    // A clean-up that followed this link would delete keep.txt, which lies outside the data
    // folder.
    fs::create_directory_symlink(outside, m_Data / "link");

    EXPECT_TRUE(m_Store.ClearDataFolder());

    // Only the contents go. The folder itself must remain.
    EXPECT_TRUE(fs::is_directory(m_Data));
    EXPECT_TRUE(Names(m_Data).empty());
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_FALSE(m_Store.FileExists(kFile));
    EXPECT_EQ(m_Store.ReadInt(kFile, "level", 1), 1);
}

// A file name the store must refuse, with a label for the test name.
struct BadName {
    const char* name;
    const char* file;
};

// Adds a parameter to the shared fixture, so each case gets a temporary folder of its own.
class SaveStoreFileName : public SaveStoreTest, public testing::WithParamInterface<BadName> {};

TEST_P(SaveStoreFileName, CannotLeaveTheDataFolder) {
    // Made by hand because every write here is refused, and Names throws on a folder that does not
    // exist.
    fs::create_directories(m_Data);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_Store.WriteInt(GetParam().file, "level", 5));
    EXPECT_FALSE(m_Store.FileExists(GetParam().file));
    EXPECT_EQ(m_Store.ReadInt(GetParam().file, "level", 1), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[save] refused the file name"),
              std::string::npos);
    // Lists the parent of the data folder, where "../escaped" would have landed.
    EXPECT_EQ(Names(m_Temp.Path()), std::vector<std::string>{"data"});
    EXPECT_TRUE(Names(m_Data).empty());
}

// Some of these would stay inside the folder on Linux and are refused all the same: "a..b" is an
// ordinary name there, and a backslash is an ordinary character.
const BadName kBadNames[] = {
    {"Empty", ""},
    {"Parent", ".."},
    {"Current", "."},
    {"ParentPrefix", "../escaped"},
    {"DotsInside", "a..b"},
    {"Separator", "sub/file"},
    {"Absolute", "/tmp/escaped"},
    {"BackSlash", "..\\escaped"},
    {"Hidden", ".GameData.es3.saving"},
};

INSTANTIATE_TEST_SUITE_P(Names, SaveStoreFileName, testing::ValuesIn(kBadNames), CaseName());

// The text is a std::string because one case is assembled at start-up from 100000 brackets.
struct CorruptFile {
    const char* name;
    std::string text;
};

class SaveStoreCorrupt : public SaveStoreTest, public testing::WithParamInterface<CorruptFile> {};

// The file as a whole cannot be used, so even a readable entry in it is given up: in the
// NumberBeyondADouble case the level is 7, yet the read returns the default 1.
TEST_P(SaveStoreCorrupt, IsKeptAsideAndReadsAsMissing) {
    fs::create_directories(m_Data);
    WriteText(m_Data / kFile, GetParam().text);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_Store.FileExists(kFile));
    EXPECT_EQ(m_Store.ReadInt(kFile, "level", 1), 1);
    EXPECT_TRUE(m_Store.ReadBool(kFile, "haptics", true));
    const std::string warnings = testing::internal::GetCapturedStderr();

    // Three calls give one line. The first moves the file aside, and the later two find no file
    // and have nothing to report.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("[save]"), std::string::npos);
    const auto names = Names(m_Data);
    ASSERT_EQ(names.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a "starts with"
    // check.
    EXPECT_EQ(names[0].rfind(std::string(kFile) + ".corrupt-", 0), 0u) << names[0];
    EXPECT_EQ(ReadText(m_Data / names[0]), GetParam().text);

    // The next save starts a fresh file beside the kept one.
    WriteProgress(0, 1, true);
    ExpectProgress(0, 1, true);
    EXPECT_EQ(Names(m_Data).size(), 2u);
}

// Each text fails in its own way. 1e400 is beyond the largest double, about 1.8e308, and the
// unclosed brackets would take a parser that calls itself once per level 100000 calls deep.
const CorruptFile kCorruptFiles[] = {
    {"Empty", ""},
    {"Truncated", R"({"level": {"type": "int", "val)"},
    {"NotAnObject", "[1, 2, 3]"},
    {"NumberBeyondADouble", R"({"level": {"type": "int", "value": 7}, "coin": {"type": "int", "value": 1e400}})"},
    {"NestedWithoutEnd", "{\"level\": " + std::string(100000, '[')},
    {"TextThatIsNotUtf8", "{\"level\": {\"type\": \"string\", \"value\": \"\xff\"}}"},
};

INSTANTIATE_TEST_SUITE_P(Files, SaveStoreCorrupt, testing::ValuesIn(kCorruptFiles), CaseName());

TEST_F(SaveStoreTest, AFileTooLargeOrNotAFileIsNeverReadWhole) {
    fs::create_directories(m_Data);
    {
        std::ofstream(m_Data / kFile).close();
        // One byte over the limit, 1048577 bytes. Growing the file this way fills it with zeros
        // without writing them out.
        fs::resize_file(m_Data / kFile, (1u << 20) + 1);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(m_Store.ReadInt(kFile, "level", 1), 1);
    const std::string large = testing::internal::GetCapturedStderr();
    EXPECT_NE(large.find("larger than 1 MiB"), std::string::npos) << large;
    // The oversized file must have left this path, or the symlink below could not be created under
    // the same name.
    EXPECT_FALSE(fs::exists(m_Data / kFile));

    // This device never reports an end, so reading it to the end would never return. The store has
    // to look at the kind of file first, for writes as well as reads.
    fs::create_symlink("/dev/zero", m_Data / kFile);
    testing::internal::CaptureStderr();
    EXPECT_EQ(m_Store.ReadInt(kFile, "level", 1), 1);
    EXPECT_FALSE(m_Store.WriteInt(kFile, "level", 2));
    const std::string device = testing::internal::GetCapturedStderr();
    EXPECT_NE(device.find("is not a file"), std::string::npos) << device;
}

// The JSON placed after the "coin" key. The document around it stays well formed, unlike the texts
// of CorruptFile.
struct BadEntry {
    const char* name;
    const char* coin;  // the text of the "coin" entry
};

class SaveStoreBadEntry : public SaveStoreTest, public testing::WithParamInterface<BadEntry> {};

// One damaged key costs only that key: the level beside it survives, and the damaged file
// is kept once for a look.
TEST_P(SaveStoreBadEntry, CostsOnlyThatEntry) {
    fs::create_directories(m_Data);
    // The damaged entry sits between two good ones, so the test shows that entries before and
    // after it are both still read.
    const std::string text = std::string(R"({"level": {"type": "int", "value": 7}, "coin": )") + GetParam().coin +
                             R"(, "haptics": {"type": "bool", "value": false}})";
    WriteText(m_Data / kFile, text);

    testing::internal::CaptureStderr();
    ExpectProgress(-1, 7, false);  // the coin reads as the default asked for
    const std::string warnings = testing::internal::GetCapturedStderr();
    // Three keys are read but only one warning appears, and it names the damaged key.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("\"coin\""), std::string::npos) << warnings;

    const auto names = Names(m_Data);
    ASSERT_EQ(names.size(), 2u);
    // A name sorts before any longer name that begins with it, so the live file comes first and
    // the kept copy second.
    EXPECT_EQ(names[0], kFile);
    EXPECT_EQ(names[1].rfind(std::string(kFile) + ".corrupt-", 0), 0u) << names[1];
    EXPECT_EQ(ReadText(m_Data / names[1]), text);

    // The next reads and saves neither warn nor keep another copy.
    testing::internal::CaptureStderr();
    // ExpectProgress builds a new store, so the silence cannot depend on something the earlier
    // object remembered.
    ExpectProgress(-1, 7, false);
    WriteProgress(10, 8, true);
    ExpectProgress(10, 8, true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Names(m_Data).size(), 2u);
}

// 4294967296 is 2 to the power 32 and would wrap to 0 in 32 bits. 1e300 fits a double but not a
// float, whose largest value is about 3.4e38.
const BadEntry kBadEntries[] = {
    {"TextForAnInt", R"({"type": "int", "value": "abc"})"},
    {"IntBeyond32Bits", R"({"type": "int", "value": 4294967296})"},
    {"UntypedValue", "70"},
    {"UnknownType", R"({"type": "long", "value": 1})"},
    {"FloatBeyondAFloat", R"({"type": "float", "value": 1e300})"},
    {"NoValue", R"({"type": "int"})"},
    {"TypeNotAName", R"({"type": 3, "value": 1})"},
};

INSTANTIATE_TEST_SUITE_P(Entries, SaveStoreBadEntry, testing::ValuesIn(kBadEntries), CaseName());

TEST_F(SaveStoreTest, ABatchIsOneFileReplacementAndARefusedValueRefusesItWhole) {
    WriteProgress(40, 3, false);
    int renames = 0;
    // Adds one at each rename and nothing at the other stages, so the counter gives the number of
    // file replacements.
    engine::detail::AtomicWriteHook() = [&](auto stage) { renames += stage == engine::detail::AtomicWriteStage::Renamed; };
    EXPECT_TRUE(m_Store.Write(kFile, engine::SaveBatch().Int("coin", 50).Int("level", 4).Bool("haptics", true)));
    EXPECT_EQ(renames, 1);
    ExpectProgress(50, 4, true);

    testing::internal::CaptureStderr();
    // The coin is valid in both batches, but it must not be saved without the value refused beside
    // it.
    EXPECT_FALSE(m_Store.Write(kFile, engine::SaveBatch().Int("coin", 60).Float("speed", NAN)));
    EXPECT_FALSE(m_Store.Write(kFile, engine::SaveBatch().Int("coin", 60).String("name", "\xff")));
    const std::string warnings = testing::internal::GetCapturedStderr();
    // The hook refers to the local counter and would outlive it if left in place.
    engine::detail::AtomicWriteHook() = nullptr;
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 2) << warnings;
    EXPECT_EQ(renames, 1);
    ExpectProgress(50, 4, true);
}

// A way to make a save fail. breakFolder runs after a first good save, so there is an old file to
// protect.
struct FailedWrite {
    const char* name;
    bool isStoppedByRoot;  // permissions do not stop root
    void (*breakFolder)(const fs::path& data);
};

class SaveStoreFailedWrite : public SaveStoreTest,
                             public testing::WithParamInterface<FailedWrite> {};

TEST_P(SaveStoreFailedWrite, ReportsAndKeepsTheOldFile) {
    if (GetParam().isStoppedByRoot && ::geteuid() == 0) {
        GTEST_SKIP() << "running as root: folder permissions do not stop the write";
    }
    WriteProgress(40, 3, false);
    const std::string before = ReadText(m_Data / kFile);
    GetParam().breakFolder(m_Data);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_Store.WriteInt(kFile, "level", 4));
    const std::string warnings = testing::internal::GetCapturedStderr();

    EXPECT_NE(warnings.find("[save]"), std::string::npos);
    EXPECT_NE(warnings.find("is kept"), std::string::npos) << warnings;
    EXPECT_EQ(ReadText(m_Data / kFile), before);
    ExpectProgress(40, 3, false);
}

const FailedWrite kFailedWrites[] = {
    {"ReadOnlyFolder", true,
     [](const fs::path& data) {
         // Without write permission on the folder no entry can be created or renamed in it, while
         // the existing save stays readable. TempFolder gives the permission back when it cleans
         // up.
         fs::permissions(data,
                         fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
     }},
    {"TemporaryPathTaken", false,
     [](const fs::path& data) {
         // A directory cannot be opened as a file for writing, and the child keeps it from being
         // removed as an empty one.
         fs::create_directories(engine::detail::AtomicTempPath(data / kFile) / "child");
     }},
};

INSTANTIATE_TEST_SUITE_P(Causes, SaveStoreFailedWrite, testing::ValuesIn(kFailedWrites),
                         CaseName());

// The stage at which the child dies, and the level the parent must then find.
struct Interruption {
    const char* name;
    engine::detail::AtomicWriteStage stage;
    int levelAfter;
};

class SaveStoreInterrupted : public SaveStoreTest,
                             public testing::WithParamInterface<Interruption> {};

// A child process is killed in the middle of a save; whatever moment it dies at, the
// parent finds a whole file, old or new.
TEST_P(SaveStoreInterrupted, NeverLeavesABrokenSave) {
    WriteProgress(40, 3, false);

    // The child works on its own copy of the store and the hook but on the same files, so the hook
    // set there never fires in the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::detail::AtomicWriteHook() = [stage = GetParam().stage](auto reached) {
            if (reached == stage) {
                ::kill(::getpid(), SIGKILL);
            }
        };
        // If the stage is never reached, the write returns and the child exits with 1, which fails
        // the signal check below. Leaving through _exit also keeps the child out of the fixture's
        // clean-up, which would delete the folder the parent still needs.
        m_Store.WriteInt(kFile, "level", 4);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    testing::internal::CaptureStderr();
    ExpectProgress(40, GetParam().levelAfter, false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A temporary file left by the crash does not stand in the way of the next save.
    ASSERT_TRUE(m_Store.WriteInt(kFile, "level", 5));
    ExpectProgress(40, 5, false);
    // The save has also used up or removed the temporary file the crash left.
    EXPECT_EQ(Names(m_Data), std::vector<std::string>{kFile});
}

using Stage = engine::detail::AtomicWriteStage;
// The rename is the dividing line: a death at any stage before it leaves level 3, and a death just
// after it leaves level 4.
const Interruption kInterruptions[] = {
    {"AfterCreatingTheTemporaryFile", Stage::TempCreated, 3},
    {"HalfwayThroughWriting", Stage::HalfWritten, 3},
    {"BeforeTheRename", Stage::TempSynced, 3},
    {"AfterTheRename", Stage::Renamed, 4},
};

INSTANTIATE_TEST_SUITE_P(Moments, SaveStoreInterrupted, testing::ValuesIn(kInterruptions),
                         CaseName());

}  // namespace
