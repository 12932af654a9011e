// What every game test starts from: a fresh runtime, a data folder of its own, analytics
// kept in memory, haptics recorded from nothing, the class-wide events empty, the desktop
// platform, and the error log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/haptics.h"
#include "engine/services/progress_analytics.h"
#include "engine/services/publisher_analytics.h"
#include "engine/services/temp_folder.h"
#include "game/class_wide_events.h"

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        engine::Application::SetPersistentDataPath(m_DataFolder.Path());
        engine::Application::SetPlatform(engine::RuntimePlatform::Linux);
        engine::ProgressAnalytics::Instance().SetSink(m_Analytics);
        engine::PublisherAnalytics::Instance().SetSink(m_Analytics);
        engine::Haptics::Instance().Reset();
        engine::SceneManager::ClearRegistry();
        ClearGameEvents();
        engine::Debug::SetSink([this](int level, std::string_view message) {
            if (level >= 2) m_Errors.emplace_back(message);
        });
    }
    ~GameTest() override {
        engine::Debug::SetSink(nullptr);
        engine::ProgressAnalytics::Instance().SetSink(nullptr);
        engine::PublisherAnalytics::Instance().SetSink(nullptr);
        engine::Application::SetPlatform(engine::RuntimePlatform::Linux);
    }

    // The calls that reached the analytics services, as "service.call".
    std::vector<std::string> AnalyticsCalls() const {
        std::vector<std::string> out;
        for (const auto& r : m_Analytics->GetRecords()) out.push_back(r.service + "." + r.call);
        return out;
    }

    engine::Runtime m_Runtime;
    TempFolder m_DataFolder;
    std::shared_ptr<engine::MemoryAnalyticsSink> m_Analytics = std::make_shared<engine::MemoryAnalyticsSink>();
    std::vector<std::string> m_Errors;
};

// A stored field of a component or data asset by its stored name, private ones included,
// as a scene file would set it.
template <class T>
T& FieldOf(engine::Object& owner, std::string_view name) {
    const engine::ObjectType* type = engine::TypeRegistry::Get().Find(typeid(owner));
    const engine::FieldInfo* field = type ? type->FindField(name) : nullptr;
    if (!field || field->type != &engine::ValueTypeOf<T>()) {
        ADD_FAILURE() << "no stored field " << name << " of that type";
        static T dummy{};
        return dummy;
    }
    return *static_cast<T*>(field->Get(static_cast<void*>(&owner)));
}
