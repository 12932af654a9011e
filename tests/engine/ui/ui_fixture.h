// A tiny UI scene for the tests: one runtime, a 540x960 screen, canvases at one pixel per
// unit unless a test says otherwise, and a finger the test moves by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::test {

class Finger : public InputSource {
public:
    void Poll(int, std::vector<RawPointerEvent>& pointers, std::vector<Key>&) override {
        pointers.insert(pointers.end(), m_Pending.begin(), m_Pending.end());
        m_Pending.clear();
    }
    void Push(RawPointerEvent::Type type, Vec2 at, int id = 0) { m_Pending.push_back({type, id, at}); }

private:
    std::vector<RawPointerEvent> m_Pending;
};

class UiScene : public ::testing::Test {
protected:
    UiScene() {
        Screen::SetSize(540, 960);
        Input::AddSource(m_Finger);
    }

    Canvas* MakeCanvas(const char* name, int sortOrder = 0) {
        GameObject* go = GameObject::Create(name);
        auto* c = go->AddComponent<Canvas>();
        c->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        c->SetSortOrder(sortOrder);
        return c;
    }
    static RectTransform* MakeElement(const char* name, Component* parent, Vec2 position, Vec2 size,
                                      Vec2 anchorMin = Vec2(0.0f), Vec2 anchorMax = Vec2(0.0f),
                                      Vec2 pivot = Vec2(0.0f)) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return rt;
    }

    // One frame each: the finger goes down, then up, where the test says.
    void Down(Vec2 at, int id = 0) {
        m_Finger->Push(RawPointerEvent::Type::Down, at, id);
        m_Runtime.Step(1.0f / 60.0f);
    }
    void Up(Vec2 at, int id = 0) {
        m_Finger->Push(RawPointerEvent::Type::Move, at, id);
        m_Finger->Push(RawPointerEvent::Type::Up, at, id);
        m_Runtime.Step(1.0f / 60.0f);
    }
    void Tap(Vec2 at) {
        Down(at);
        Up(at);
    }

    Runtime m_Runtime;
    std::shared_ptr<Finger> m_Finger = std::make_shared<Finger>();
};

}  // namespace engine::test
