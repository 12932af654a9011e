// The executable's asset modes, run as a separate process: --check-assets, --assets and
// --scene against a small folder that uses engine types only.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_app.h"

namespace {

class AssetsApp : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name give each test a folder of its own. The name of a parameterised
        // test contains a slash, so its root is a folder within a folder.
        m_Root = std::filesystem::temp_directory_path() /
                 ("assets_app_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would mix its files into this test;
        // a missing folder is no error here.
        std::filesystem::remove_all(m_Root);
        // Only a boot scene: the game's own checks hold level scenes to the game's rules.
        WriteGame(R"({ "Boot": "scenes/boot.scene.json" })");
        Write("scenes/boot.scene.json", R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera" },
            { "prefab": "prefabs/ground.prefab.json" } ] })");
        // Written but not listed in game.json, so the game does not know this scene until a test
        // calls WriteGame again.
        Write("scenes/other.scene.json", R"({ "objects": [ { "name": "Other" } ] })");
        Write("prefabs/ground.prefab.json", R"({ "root": { "name": "Ground", "layer": "Ground" } })");
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }
    // `scenes` is the text of a JSON object and is pasted in unchanged. A second call replaces the
    // whole file. The layer and tag listed here are the ones the boot scene and the ground prefab
    // use.
    void WriteGame(const std::string& scenes) {
        Write("game.json", R"({ "bootScene": "Boot", "scenes": )" + scenes +
                               R"(, "layers": { "Default": 0, "Ground": 13 }, "tags": ["MainCamera"] })");
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((m_Root / path).parent_path());
        // The stream closes at the end of the statement, so the text is on disk before the game is
        // started as another process.
        std::ofstream(m_Root / path) << text;
    }
    std::string Assets() const { return "--assets '" + m_Root.string() + "'"; }

    std::filesystem::path m_Root;
};

}  // namespace

TEST_F(AssetsApp, CheckAssetsPassesACleanFolder) {
    const AppRun r = RunApp("--check-assets " + Assets());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(AssetsApp, CheckAssetsNamesTheBrokenFileAndExitsOne) {
    // The stray comma stands after the line break, hence position 2 below. No scene uses this
    // prefab, so the check has to read files that nothing refers to.
    Write("prefabs/broken.prefab.json", "{ \"root\": {\n  \"name\": \"B\",, } }");
    const AppRun r = RunApp("--check-assets " + Assets());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("prefabs/broken.prefab.json:2:"), std::string::npos) << r.output;
    // The sound prefab must not be drawn into the report.
    EXPECT_EQ(r.output.find("ground.prefab.json"), std::string::npos) << r.output;
}

TEST_F(AssetsApp, StartsTheBootSceneOrTheOneAskedFor) {
    WriteGame(R"({ "Boot": "scenes/boot.scene.json", "Other": "scenes/other.scene.json" })");
    AppRun r = RunApp("--headless --frames 10 " + Assets());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("ran 10 frames"), std::string::npos) << r.output;

    r = RunApp("--headless --frames 1 --scene Other " + Assets());
    EXPECT_EQ(r.exitCode, 0) << r.output;

    // An unknown scene is a failed start, code 2, while problems found by `--check-assets` give
    // code 1.
    r = RunApp("--headless --frames 1 --scene Nowhere " + Assets());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("Nowhere"), std::string::npos) << r.output;
}

TEST_F(AssetsApp, ABrokenBootSceneStopsTheStartWithItsPosition) {
    // This is well-formed JSON with a number where a name belongs, so the position must also be
    // known for errors found after parsing.
    Write("scenes/boot.scene.json", "{ \"objects\": [\n  { \"name\": 3 } ] }");
    const AppRun r = RunApp("--headless --frames 1 " + Assets());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("scenes/boot.scene.json:2:"), std::string::npos) << r.output;
}

namespace {
// `arrange` runs after SetUp and may therefore replace files of the sound folder. It is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct BadStart {
    const char* name;
    void (*arrange)(const std::filesystem::path& root);
    const char* arguments;  // after --headless --frames 1 and the assets folder; {root} is it
    const char* says;
};

// AssetsApp is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class BadStarts : public AssetsApp, public ::testing::WithParamInterface<BadStart> {};

const BadStart kBadStarts[] = {
    {"GameFileWithANumberBeyondADouble",
     [](const std::filesystem::path& root) {
         // 1e400 is beyond the largest double, about 1.8e308, although its spelling is valid JSON.
         std::ofstream(root / "game.json") << R"({ "bootScene": "Boot", "scenes": { "Boot": "scenes/boot.scene.json" }, "layers": { "Default": 1e400 } })";
     },
     "", "game.json:1:"},
    {"TouchScriptThatIsAFolder", [](const std::filesystem::path& root) { std::filesystem::create_directory(root / "touches"); },
     "--touch-script {root}/touches", "is a folder"},
    {"TouchScriptThatIsADevice", [](const std::filesystem::path&) {}, "--touch-script /dev/zero", "not a regular file"},
    {"TouchScriptTooLarge",
     [](const std::filesystem::path& root) {
         // The file must exist before resize_file can grow it.
         std::ofstream(root / "touches").close();
         // 8u << 20 is 8388608 bytes, exactly 8 MiB, so one more byte is the smallest size past
         // the limit.
         std::filesystem::resize_file(root / "touches", (8u << 20) + 1);
     },
     "--touch-script {root}/touches", "larger than 8 MiB"},
};
}  // namespace

// What the game cannot start with ends it with code 2 and the reason, never a crash.
TEST_P(BadStarts, EndTheGameWithCodeTwoAndTheReason) {
    GetParam().arrange(m_Root);
    std::string arguments = GetParam().arguments;
    // Replaces the first {root}, six characters long; arguments without it pass unchanged.
    if (const auto at = arguments.find("{root}"); at != std::string::npos) arguments.replace(at, 6, m_Root.string());
    const AppRun r = RunApp("--headless --frames 1 " + Assets() + " " + arguments);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().says), std::string::npos) << r.output;
    // The C++ runtime prints this word when an exception is not caught, so a crash is told apart
    // from an orderly refusal.
    EXPECT_EQ(r.output.find("terminate"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Table, BadStarts, ::testing::ValuesIn(kBadStarts),
                         [](const auto& p) { return std::string(p.param.name); });
