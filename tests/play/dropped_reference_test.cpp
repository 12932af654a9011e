// Every reference of every shipped prefab and of the scenes a first level passes through
// dropped in turn, and every component taken out in turn: the game never crashes (the
// load is refused or it plays on), and
// whatever --check-assets lets pass still lets a player win the first level (with the
// kind of weapon a dropped template belongs to).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/run_app.h"
#include "support/shipped_copy.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

fs::path Shipped() { return fs::path(SLINGSWARM_SOURCE_DIR) / "assets"; }

Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

struct Drop {
    std::string name;
    std::string file;     // relative to the assets folder
    std::string pointer;  // what is dropped
    // What takes its place: null, an empty list, or nothing (the entry is removed).
    enum class With { Null, EmptyList, Removal } with;
};

bool IsReference(const Json& j) {
    if (!j.is_object() || j.empty()) return false;
    for (const auto& [key, value] : j.items())
        if (key != "ref" && key != "prefab" && key != "asset" && key != "component") return false;
    return j.contains("ref") || j.contains("prefab") || j.contains("asset");
}

std::string TestName(const std::string& file, const std::string& pointer, const char* suffix) {
    std::string name = file.substr(0, file.find('.')) + pointer + suffix;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Inside "fields": each reference, and each list of references as a whole.
void FindReferences(const Json& j, const std::string& pointer, bool inFields, const std::string& file,
                    std::vector<Drop>& out) {
    if (inFields && IsReference(j)) {
        out.push_back({TestName(file, pointer, ""), file, pointer, Drop::With::Null});
        return;
    }
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) FindReferences(value, pointer + "/" + key, inFields || key == "fields", file, out);
    } else if (j.is_array()) {
        if (inFields && !j.empty() && std::all_of(j.begin(), j.end(), IsReference))
            out.push_back({TestName(file, pointer, "_emptied"), file, pointer, Drop::With::EmptyList});
        for (std::size_t i = 0; i < j.size(); ++i) FindReferences(j[i], pointer + "/" + std::to_string(i), inFields, file, out);
    }
}

void FindComponents(const Json& j, const std::string& pointer, const std::string& file, std::vector<Drop>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (key == "fields") continue;
            if (key == "components" && value.is_array())
                for (std::size_t i = 0; i < value.size(); ++i) {
                    const std::string at = pointer + "/components/" + std::to_string(i);
                    out.push_back({TestName(file, at, "_removed"), file, at, Drop::With::Removal});
                }
            FindComponents(value, pointer + "/" + key, file, out);
        }
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) FindComponents(j[i], pointer + "/" + std::to_string(i), file, out);
    }
}

std::vector<Drop> AllDrops() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(Shipped())) {
        const std::string rel = fs::relative(entry.path(), Shipped()).generic_string();
        // The scenes the played first level goes through; every prefab. A drop in a later
        // level's scene would change nothing that this play reaches.
        const bool played = rel == "scenes/boot.scene.json" || rel == "scenes/level01.scene.json" ||
                            rel == "scenes/level02.scene.json";
        if (played || rel.ends_with(".prefab.json")) files.push_back(rel);
    }
    std::sort(files.begin(), files.end());
    std::vector<Drop> drops;
    for (const std::string& file : files) {
        const Json doc = ReadJson(Shipped() / file);
        FindReferences(doc, "", false, file, drops);
        FindComponents(doc, "", file, drops);
    }
    return drops;
}

// A weapon template matters only to its own kind; everything else is played with the
// first level's knives.
std::string KindFor(const std::string& file) {
    for (const char* kind : {"Bullet", "Balloon", "Chicken", "Arrow"}) {
        std::string lower = kind;
        lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
        if (file == "prefabs/pool/weapon_" + lower + ".prefab.json") return kind;
    }
    return "Knife";
}

class DroppedReference : public ::testing::TestWithParam<Drop> {
protected:
    // The first level's slingshot loads `kind`.
    void UseWeapon(const std::string& kind) {
        m_Copy.Edit("scenes/level01.scene.json", [&](Json& doc) {
            for (Json& object : doc["objects"]) {
                if (!object.contains("overrides")) continue;
                for (Json& o : object["overrides"])
                    if (o.value("component", "") == "SlingshotController") o["fields"]["m_WeaponType"] = kind;
            }
        });
    }
    std::string Assets() const { return "'" + m_Copy.Assets().string() + "'"; }

    ShippedCopy m_Copy{"drop"};
};

}  // namespace

TEST_P(DroppedReference, NeverCrashesAndWhatPassesTheCheckStillPlays) {
    const Drop& d = GetParam();
    m_Copy.Edit(d.file, [&](Json& doc) {
        const Json::json_pointer at(d.pointer);
        if (d.with == Drop::With::Removal) doc[at.parent_pointer()].erase(std::stoul(at.back()));
        else doc[at] = d.with == Drop::With::Null ? Json(nullptr) : Json::array();
    });
    const AppRun check = RunApp("--check-assets --assets " + Assets());
    ASSERT_TRUE(check.exitCode == 0 || check.exitCode == 1) << check.output;
    const bool passed = check.exitCode == 0;

    const std::string kind = KindFor(d.file);
    SCOPED_TRACE(kind);
    UseWeapon(kind);
    const fs::path data = m_Copy.Folder() / "data";
    const AppRun run = RunApp("--headless --frames 1900 --seed 3 --touch-script '" + m_Copy.Touches().string() +
                              "' --data-dir '" + data.string() + "' --assets " + Assets());
    // 0: played (or stayed on a scene whose successor was refused); 2: the boot scene was.
    ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 2) << run.output.substr(0, 2000);
    if (!passed) return;
    // What the check lets pass must leave the level winnable.
    ASSERT_TRUE(fs::exists(data / "GameData.es3")) << "the check passed, yet no level was won\n" << run.output.substr(0, 2000);
    EXPECT_EQ(ReadJson(data / "GameData.es3")["level"]["value"], 2) << run.output.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(Shipped, DroppedReference, ::testing::ValuesIn(AllDrops()),
                         [](const auto& p) { return p.param.name; });
