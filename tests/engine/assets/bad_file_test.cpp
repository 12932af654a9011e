/*
 * Loads faulty scenes and prefabs and checks that each load fails with a message naming the file,
 * the line and what was expected, without disturbing the scene that is running. Each row of
 * kBadFiles becomes one test: its texts are written to the scratch folder, `arrange` adds links,
 * pipes or folders, a good scene is loaded, and then the bad one is tried over it. The last test
 * covers prefabs that refer to each other, where a failure must not leave either one cached.
 */
#include <sys/stat.h>

#include <fstream>
#include <regex>

#include "asset_fixture.h"
#include "engine/core/scene_manager.h"

using namespace engine;
using namespace assets_test;

namespace {

// Rows fill these members by position, so their order matters; rows made of plain text leave
// `arrange` out and get null.
struct BadFile {
    const char* name;
    std::string scene;  // scenes/bad.scene.json
    std::vector<std::pair<const char*, const char*>> others;
    // The file and line the message must name, and what it must say was expected.
    const char* where;
    // `where` is looked up as plain text, but this is a regular expression: "unknown
    // layer|expected a layer name" accepts either wording, and characters special to a regex need
    // escaping if meant literally.
    const char* says;
    // Lays out what plain text cannot (links, folders) in the assets folder.
    void (*arrange)(const std::filesystem::path& root) = nullptr;
};

// A file outside the assets folder, and a link to it from inside.
void LinkOut(const std::filesystem::path& root, const char* from, const char* text) {
    // TearDown in asset_fixture.cpp builds the same name to delete this file, so the two must
    // change together.
    const auto outside = root.parent_path() / (root.filename().string() + "-outside.json");
    std::ofstream(outside) << text;
    // create_symlink does not make missing folders and throws if the link's parent is absent.
    std::filesystem::create_directories((root / from).parent_path());
    // The target comes first and the new link second.
    std::filesystem::create_symlink(outside, root / from);
}

std::string One(const char* component) {
    return std::string(R"({ "objects": [ { "name": "A", "components": [ )") + component + " ] } ] }";
}

// The id lets the components refer to their own object, as in { "ref": "a" }.
std::string OneWithId(const char* component) {
    return std::string(R"({ "objects": [ { "name": "A", "id": "a", "components": [ )") + component + " ] } ] }";
}

// It has no fault and no ids: a row that links to it fails because of the link, and an override
// aimed at "arm" finds nothing to match.
const char* kGoodPrefab = R"({ "root": { "name": "P" } })";

// A Needy on object "A" beside its Receiver, with `fields`.
std::string NeedyWith(const char* fields) {
    return std::string(R"({ "objects": [ { "name": "A", "id": "a", "components": [ { "type": "Receiver" },
        { "type": "Needy", "fields": )") + fields + " } ] } ] }";
}
// A prefab whose Needy leaves its target to whoever places or names it.
const char* kNeedyPrefab = R"({ "root": { "name": "T", "id": "t", "components": [ { "type": "Receiver" },
    { "type": "Needy", "fields": { "m_Parts": [ { "ref": "t" } ] } } ] } })";

const BadFile kBadFiles[] = {
    {"NotJson", "{ \"objects\": [\n  { \"name\": \"a\",, }\n] }", {}, "scenes/bad.scene.json:2:", "not valid JSON"},
    {"FieldOfTheWrongType", "{ \"objects\": [ { \"name\": \"A\", \"components\": [\n  { \"type\": \"Everything\", \"fields\": {\n    \"m_Int\": \"fast\" } } ] } ] }",
     {}, "scenes/bad.scene.json:3:5", "expected a whole number, got the string \"fast\""},
    {"FloatIntoAnInt", One(R"({ "type": "Everything", "fields": { "m_Int": 1.5 } })"), {}, "scenes/bad.scene.json:1:", "expected a whole number, got the number 1.5"},
    {"IntOutOfRange", One(R"({ "type": "Everything", "fields": { "m_Int": 3000000000 } })"), {}, "scenes/bad.scene.json:1:", "from -2147483648 to 2147483647"},
    {"UnknownComponentType", One(R"({ "type": "Nope" })"), {}, "scenes/bad.scene.json:1:", "unknown component type \"Nope\""},
    {"UnknownField", One(R"({ "type": "Everything", "fields": { "m_Intt": 1 } })"), {}, "scenes/bad.scene.json:1:", "Everything has no field \"m_Intt\""},
    {"UnknownFieldInARecord", One(R"({ "type": "Everything", "fields": { "m_Door": { "Speed": 1 } } })"), {}, "scenes/bad.scene.json:1:", "Door has no field \"Speed\""},
    {"UnknownObjectKey", R"({ "objects": [ { "name": "A", "compnents": [] } ] })", {}, "scenes/bad.scene.json:1:",
     "unknown key \"compnents\""},
    {"EnumValueOutOfTheEnum", One(R"({ "type": "Everything", "fields": { "m_Mood": "Happy" } })"), {}, "scenes/bad.scene.json:1:", "one of Calm, Angry, Sleepy, got the string \"Happy\""},
    {"MissingId", One(R"({ "type": "Everything", "fields": { "m_Object": { "ref": "ghost" } } })"), {}, "scenes/bad.scene.json:1:", "no object or component has the id \"ghost\""},
    {"IdUsedTwice", R"({ "objects": [ { "name": "A", "id": "x" }, { "name": "B", "id": "x" } ] })", {},
     "scenes/bad.scene.json:1:", "the id \"x\" is used twice"},
    {"MissingPrefabFile", R"({ "objects": [ { "prefab": "prefabs/none.prefab.json" } ] })", {},
     "scenes/bad.scene.json:1:", "cannot read \"prefabs/none.prefab.json\""},
    {"MissingDataAssetFile", One(R"({ "type": "Everything", "fields": { "m_Settings": { "asset": "data/none.asset.json" } } })"), {}, "scenes/bad.scene.json:1:", "cannot read \"data/none.asset.json\""},
    {"PathLeavingTheAssetsFolder", R"({ "objects": [ { "prefab": "../outside.prefab.json" } ] })", {},
     "scenes/bad.scene.json:1:", "may not leave the assets folder"},
    {"AbsolutePath", R"({ "objects": [ { "prefab": "/etc/passwd" } ] })", {}, "scenes/bad.scene.json:1:",
     "relative to the assets folder"},
    {"PrefabCycle", R"({ "objects": [ { "prefab": "prefabs/a.prefab.json" } ] })",
     {{"prefabs/a.prefab.json", R"({ "root": { "name": "A", "children": [ { "prefab": "prefabs/b.prefab.json" } ] } })"},
      {"prefabs/b.prefab.json", R"({ "root": { "prefab": "prefabs/a.prefab.json" } })"}},
     "prefabs/b.prefab.json:1:", "prefab cycle: prefabs/a.prefab.json -> prefabs/b.prefab.json -> prefabs/a.prefab.json"},
    {"FaultInsideAReferencedPrefab", One(R"({ "type": "Everything", "fields": { "m_Prefab": { "prefab": "prefabs/broken.prefab.json" } } })"),
     {{"prefabs/broken.prefab.json", "{ \"root\": {\n  \"name\": \"B\", \"layer\": \"Nowhere\" } }"}},
     "prefabs/broken.prefab.json:2:", "unknown layer|expected a layer name"},
    {"UnknownOperation", OneWithId(R"({ "type": "Receiver" }, { "type": "Everything", "fields": { "m_OnClick": [ { "target": { "ref": "a", "component": "Receiver" }, "operation": "Explode" } ] } })"), {}, "scenes/bad.scene.json:1:", "Receiver has no operation Explode"},
    {"ArgumentOfTheWrongKind", OneWithId(R"({ "type": "Receiver" }, { "type": "Everything", "fields": { "m_OnClick": [ { "target": { "ref": "a" }, "operation": "SetCount", "argument": "four" } ] } })"), {}, "scenes/bad.scene.json:1:", "expected a whole number, got the string \"four\""},
    {"ReferenceOfTheWrongType", One(R"({ "type": "Everything", "fields": { "m_Settings": { "asset": "data/other.asset.json" } } })"), {{"data/other.asset.json", R"({ "type": "OtherSettings" })"}},
     "scenes/bad.scene.json:1:", "expected a Settings, got data asset \"data/other.asset.json\""},
    {"ComponentMissingOnTheTarget", OneWithId(R"({ "type": "Everything", "fields": { "m_Receiver": { "ref": "a" } } })"), {}, "scenes/bad.scene.json:1:", "object \"A\" has no Receiver component"},
    {"UnknownTag", R"({ "objects": [ { "name": "A", "tag": "Enemyy" } ] })", {}, "scenes/bad.scene.json:1:",
     "unknown tag \"Enemyy\""},
    {"RequiredReferenceLeftEmpty", NeedyWith(R"({ "m_Parts": [ { "ref": "a" } ] })"), {}, "scenes/bad.scene.json:2:",
     "object \"A\": Needy.m_Target is empty"},
    {"RequiredListEmpty", NeedyWith(R"({ "m_Target": { "ref": "a" }, "m_Parts": [] })"), {}, "scenes/bad.scene.json:2:",
     "Needy.m_Parts is an empty list or has an empty entry"},
    {"RequiredListWithAGap", NeedyWith(R"({ "m_Target": { "ref": "a" }, "m_Parts": [ { "ref": "a" }, null ] })"), {},
     "scenes/bad.scene.json:2:", "Needy.m_Parts is an empty list or has an empty entry"},
    {"RequiredReferenceOfAPlacedPrefabNotSet", R"({ "objects": [ { "prefab": "prefabs/t.prefab.json" } ] })",
     {{"prefabs/t.prefab.json", kNeedyPrefab}}, "prefabs/t.prefab.json:2:", "object \"T\": Needy.m_Target is empty"},
    {"TemplateWithAnEmptyRequiredReference", One(R"({ "type": "Everything", "fields": { "m_Prefab": { "prefab": "prefabs/t.prefab.json" } } })"),
     {{"prefabs/t.prefab.json", kNeedyPrefab}}, "scenes/bad.scene.json:1:",
     "the template \"prefabs/t.prefab.json\": object \"T\": Needy.m_Target is empty"},
    {"NeededComponentMissing", R"({ "objects": [ { "name": "A", "id": "a", "components": [
        { "type": "Needy", "fields": { "m_Target": { "ref": "a" }, "m_Parts": [ { "ref": "a" } ] } } ] } ] })",
     {}, "scenes/bad.scene.json:2:", "Needy needs a Receiver on an active object of the scene"},
    {"NeededComponentOnlyOnAnInactiveObject", R"({ "objects": [ { "name": "R", "active": false, "components": [ { "type": "Receiver" } ] },
        { "name": "A", "id": "a", "components": [
        { "type": "Needy", "fields": { "m_Target": { "ref": "a" }, "m_Parts": [ { "ref": "a" } ] } } ] } ] })",
     {}, "scenes/bad.scene.json:3:", "Needy needs a Receiver"},
    {"OverrideOfAMissingInnerId", R"({ "objects": [ { "prefab": "prefabs/p.prefab.json", "overrides": [ { "target": "arm", "active": false } ] } ] })",
     {{"prefabs/p.prefab.json", kGoodPrefab}}, "scenes/bad.scene.json:1:", "no object or component has the id \"arm\""},
    {"NumberBeyondADouble", "{ \"objects\": [ { \"name\": \"A\", \"components\": [\n  { \"type\": \"Everything\", \"fields\": { \"m_Float\": 1e400 } } ] } ] }",
     {}, "scenes/bad.scene.json:2:", "not valid JSON: number overflow"},
    {"NumberBeyondAFloat", One(R"({ "type": "Everything", "fields": { "m_Float": 1e39 } })"), {}, "scenes/bad.scene.json:1:", "fits a float"},
    {"NestedWithoutEnd", std::string(300, '[') + std::string(300, ']'), {}, "scenes/bad.scene.json:1:", "nested more than 256 levels"},
    {"TextThatIsNotUtf8", "{ \"objects\": [ { \"name\": \"\xff\" } ] }", {}, "scenes/bad.scene.json:1:", "not valid JSON"},
    {"PictureAbsolute", One(R"({ "type": "Picture", "fields": { "m_File": "/etc/passwd" } })"), {}, "scenes/bad.scene.json:1:", "relative to the assets folder"},
    {"PictureClimbingOut", One(R"({ "type": "Picture", "fields": { "m_File": "sprites/../../secret.png" } })"), {}, "scenes/bad.scene.json:1:", "may not leave the assets folder"},
    {"PictureMissing", One(R"({ "type": "Picture", "fields": { "m_File": "sprites/none.png" } })"), {}, "scenes/bad.scene.json:1:", "no such file"},
    {"PictureLinkedOut", One(R"({ "type": "Picture", "fields": { "m_File": "sprites/out.png" } })"), {}, "scenes/bad.scene.json:1:", "leads out of the assets folder",
     [](const std::filesystem::path& root) { LinkOut(root, "sprites/out.png", "not a picture"); }},
    {"PrefabLinkedOut", R"({ "objects": [ { "prefab": "prefabs/out.prefab.json" } ] })", {}, "scenes/bad.scene.json:1:", "leads out of the assets folder",
     [](const std::filesystem::path& root) { LinkOut(root, "prefabs/out.prefab.json", kGoodPrefab); }},
    {"PrefabThatIsAFolder", R"({ "objects": [ { "prefab": "prefabs/dir.prefab.json" } ] })", {}, "scenes/bad.scene.json:1:", "is a folder",
     [](const std::filesystem::path& root) { std::filesystem::create_directories(root / "prefabs/dir.prefab.json"); }},
    {"PrefabLinkedToADevice", R"({ "objects": [ { "prefab": "prefabs/zero.prefab.json" } ] })", {}, "scenes/bad.scene.json:1:", "leads out of the assets folder",
     [](const std::filesystem::path& root) {
         std::filesystem::create_directories(root / "prefabs");
         // /dev/zero yields bytes without end, so a loader that read until end of file would never
         // return; the link has to be refused before that.
         std::filesystem::create_symlink("/dev/zero", root / "prefabs/zero.prefab.json");
     }},
    {"PrefabThatIsAPipe", R"({ "objects": [ { "prefab": "prefabs/pipe.prefab.json" } ] })", {}, "scenes/bad.scene.json:1:", "not a regular file",
     [](const std::filesystem::path& root) {
         std::filesystem::create_directories(root / "prefabs");
         // Opening a pipe for reading normally blocks until a writer appears, so a loader that
         // opened it without looking at its type would hang here. If mkfifo fails, ASSERT_EQ
         // returns from this lambda and marks the test as failed.
         ASSERT_EQ(mkfifo((root / "prefabs/pipe.prefab.json").c_str(), 0600), 0);
     }},
    {"PrefabTooLarge", R"({ "objects": [ { "prefab": "prefabs/huge.prefab.json" } ] })", {}, "scenes/bad.scene.json:1:", "larger than 8 MiB",
     [](const std::filesystem::path& root) {
         std::filesystem::create_directories(root / "prefabs");
         // resize_file needs an existing file, so an empty one is created first.
         std::ofstream(root / "prefabs/huge.prefab.json").close();
         // (8 << 20) + 1 is 8388609 bytes, one more than 8 MiB. Growing the file this way fills it
         // with zeros, so no large text has to be built in memory; the size must be what stops the
         // load, as the content is not JSON either.
         std::filesystem::resize_file(root / "prefabs/huge.prefab.json", (8u << 20) + 1);
     }},
};

// AssetsTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadFiles : public AssetsTest, public ::testing::WithParamInterface<BadFile> {};

}  // namespace

TEST_P(BadFiles, FailTheLoadWithWhereAndWhatAndLeaveTheRunningSceneAlone) {
    const BadFile& c = GetParam();
    Write("scenes/bad.scene.json", c.scene);
    for (const auto& [path, text] : c.others) Write(path, text);
    // Runs after the texts are written, so it can add to the folders they created.
    if (c.arrange) c.arrange(m_Root);
    // The running scene is built in code, not from a file, so it takes nothing from the asset
    // loader under test.
    SceneManager::Register("Running", [](Scene&, std::string&) {
        GameObject::Create("Survivor");
        return true;
    });
    // The loader's result and message are passed straight through, so the checks below see what
    // LoadScene reported by way of LoadSceneNow.
    SceneManager::Register("Bad", [](Scene& into, std::string& error) {
        return AssetLibrary::LoadScene("scenes/bad.scene.json", into, error);
    });
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Running", &error)) << error;
    Scene* running = SceneManager::GetActiveScene();
    // Loaded prefabs are kept as root objects of the asset scene. The count is taken after the
    // good load and before the bad one, so any difference later comes from the failure.
    const std::size_t assetObjects = m_Runtime.AssetScene().GetRootObjects().size();

    EXPECT_FALSE(SceneManager::LoadSceneNow("Bad", &error));
    // The whole message is printed on a mismatch, which shows whether the place or the wording
    // differs.
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
    EXPECT_TRUE(std::regex_search(error, std::regex(c.says))) << error;

    // Comparing the pointer also catches a scene that was torn down and replaced by an equal one.
    EXPECT_EQ(SceneManager::GetActiveScene(), running);
    // Fatal, because the next check dereferences the result.
    ASSERT_TRUE(Named(*running, "Survivor"));
    EXPECT_TRUE(Named(*running, "Survivor")->IsActiveInHierarchy());
    // No prefab of the failed load stays behind.
    EXPECT_EQ(m_Runtime.AssetScene().GetRootObjects().size(), assetObjects);
    // One more frame shows that the failed load did not leave a scene change waiting to happen in
    // the next step.
    m_Runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(SceneManager::GetActiveScene(), running);
    // The registry is static, so the two names are taken out again before another test registers
    // its own.
    SceneManager::ClearRegistry();
}

// The row's name becomes the last part of the test name, so it must be unique in the table and use
// letters, digits and underscores, as GoogleTest requires. SetUp also builds the scratch folder's
// name from it.
INSTANTIATE_TEST_SUITE_P(Table, BadFiles, ::testing::ValuesIn(kBadFiles),
                         [](const auto& p) { return std::string(p.param.name); });

// Loading a leads to b, b leads back to a, and then "x" for m_Int fails b, which must fail a as
// well. Here the prefabs refer to each other through fields; in the PrefabCycle row they are
// placed inside one another, and that is reported as a cycle.
TEST_F(AssetsTest, AFailedLoadLeavesNothingCachedThatWouldHideTheFault) {
    Write("prefabs/a.prefab.json", R"({ "root": { "name": "A", "components": [
        { "type": "Everything", "fields": { "m_Prefab": { "prefab": "prefabs/b.prefab.json" } } } ] } })");
    // b refers back to a, then fails: neither may be left loaded.
    Write("prefabs/b.prefab.json", R"({ "root": { "name": "B", "components": [
        { "type": "Everything", "fields": { "m_Prefab": { "prefab": "prefabs/a.prefab.json" }, "m_Int": "x" } } ] } })");
    std::string error;
    EXPECT_FALSE(AssetLibrary::LoadPrefab("prefabs/a.prefab.json", error));
    m_Runtime.Step(1.0f / 60.0f);
    // Empty means that a, which has no fault of its own, is gone too; kept, it would hold a
    // reference to a prefab that failed to load.
    EXPECT_TRUE(m_Runtime.AssetScene().GetRootObjects().empty());
    // Asking for b directly must read the file again and fail again. A half-loaded b left in the
    // cache could be handed out as if it were good.
    EXPECT_FALSE(AssetLibrary::LoadPrefab("prefabs/b.prefab.json", error));
    // The fault expected is the m_Int value on the second line of b, not the reference back to a.
    EXPECT_NE(error.find("prefabs/b.prefab.json:2:"), std::string::npos) << error;
}
