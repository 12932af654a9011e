// Designer values that would stop a level or the game, set in a copy of the shipped
// assets: --check-assets names the file and the field, and the game still runs to the
// end of its frames (before, a tiny door leg never ended its frame and a level override
// of 0 kept the game on the boot scene).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/services/case_name.h"
#include "support/run_app.h"
#include "support/shipped_copy.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

struct DesignerValue {
    std::string name;
    std::string file;
    // Every object member of this name in the file takes the value.
    std::string key;
    Json value;
    // The file the check's line names (a placed prefab is named by its scenes), and what
    // it must say after it.
    std::string namedIn;
    std::string says;
    // Whether the first level can still be won.
    bool stillWins;
    // The level the game boots into (through the boot scene's override), when not the first.
    int startLevel = 0;
};

const DesignerValue kValues[] = {
    {"ShootSpeedZero", "prefabs/level.prefab.json", "m_ShootSpeed", 0, "scenes/level01.scene.json",
     "m_ShootSpeed is 0", false},
    {"ShootSpeedNegative", "prefabs/level.prefab.json", "m_ShootSpeed", -18, "scenes/level01.scene.json",
     "m_ShootSpeed is -18", false},
    // The fifth level is the first with a moving door.
    {"DoorLegFemtoseconds", "prefabs/gates/obstacle_gate_moving.prefab.json", "MoveDuration", 1e-12,
     "prefabs/gates/obstacle_gate_moving.prefab.json", "MoveDuration", false, 5},
    {"DoorLegZero", "prefabs/gates/obstacle_gate_moving.prefab.json", "MoveDuration", 0,
     "prefabs/gates/obstacle_gate_moving.prefab.json", "MoveDuration", false, 5},
    {"LevelOverrideZero", "scenes/boot.scene.json", "m_SetLevel", 0, "scenes/boot.scene.json", "m_SetLevel is 0", true},
    {"LevelOverrideNegative", "scenes/boot.scene.json", "m_SetLevel", -4, "scenes/boot.scene.json", "m_SetLevel is -4",
     true},
};

void SetEvery(Json& j, const std::string& key, const Json& value) {
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            if (k == key) v = value;
            else SetEvery(v, key, value);
        }
    } else if (j.is_array()) {
        for (Json& v : j) SetEvery(v, key, value);
    }
}

class DesignerValues : public ::testing::TestWithParam<DesignerValue> {
protected:
    ShippedCopy m_Copy{"values"};
};

}  // namespace

TEST_P(DesignerValues, AreNamedByTheCheckAndStopNothing) {
    const DesignerValue& c = GetParam();
    m_Copy.Edit(c.file, [&](Json& doc) {
        SetEvery(doc, c.key, c.value);
        // An override only counts while it is switched on.
        if (c.key == "m_SetLevel") SetEvery(doc, "m_IsSetLevel", true);
    });
    if (c.startLevel) {
        m_Copy.Edit("scenes/boot.scene.json", [&](Json& doc) {
            SetEvery(doc, "m_SetLevel", c.startLevel);
            SetEvery(doc, "m_IsSetLevel", true);
        });
    }
    const std::string assets = " --assets '" + m_Copy.Assets().string() + "'";

    const AppRun check = RunApp("--check-assets" + assets);
    EXPECT_EQ(check.exitCode, 1) << check.output;
    bool named = false;
    std::istringstream lines(check.output);
    for (std::string line; std::getline(lines, line);)
        named = named || (line.rfind(c.namedIn, 0) == 0 && line.find(c.says) != std::string::npos);
    EXPECT_TRUE(named) << check.output;

    const fs::path data = m_Copy.Folder() / "data";
    const AppRun run = RunApp("--headless --frames 2100 --seed 3 --touch-script '" + m_Copy.Touches().string() +
                              "' --data-dir '" + data.string() + "'" + assets);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find("ran 2100 frames"), std::string::npos) << run.output.substr(0, 2000);
    if (c.stillWins) {
        EXPECT_EQ(Json::parse(std::ifstream(data / "GameData.es3"))["level"]["value"], 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DesignerValues, ::testing::ValuesIn(kValues), CaseName{});
