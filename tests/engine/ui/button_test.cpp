#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui.h"
#include "ui_fixture.h"

namespace engine::test {

// What the game's interface controller does with its buttons, reduced to a log.
class ButtonLog : public Component {
public:
    std::vector<std::string> m_Calls;
    void Clicked() { m_Calls.push_back("click"); }
    void Pressed(RectTransform* rt) { m_Calls.push_back("press " + (rt ? rt->GetObjectName() : "null")); }
    void Released(RectTransform* rt) { m_Calls.push_back("release " + (rt ? rt->GetObjectName() : "null")); }
    static void Reflect(TypeBuilder<ButtonLog>& t) {
        t.Operation("Clicked", &ButtonLog::Clicked)
            .Operation("Pressed", &ButtonLog::Pressed)
            .Operation("Released", &ButtonLog::Released);
    }
};
ENGINE_REGISTER_COMPONENT(ButtonLog, engine::Component)

namespace {

EventBinding Bind(ButtonLog* log, const char* operation, Object* argument = nullptr) {
    EventBinding b;
    b.target = log;
    b.operation = operation;
    if (argument) {
        b.argument.kind = EventArgument::Kind::Object;
        b.argument.objectValue = Handle<Object>(argument);
    }
    return b;
}

class Buttons : public UiScene {
protected:
    Buttons() {
        m_Log = GameObject::Create("Controller")->AddComponent<ButtonLog>();
        m_Canvas = MakeCanvas("Canvas");
    }
    // A 100x100 button with its centre at `centre`, clicking into the log.
    Button* MakeButton(const char* name, Vec2 centre, Component* parent = nullptr) {
        RectTransform* rt = MakeElement(name, parent ? parent : m_Canvas, centre, {100, 100}, {0, 0}, {0, 0}, {.5f, .5f});
        rt->GetGameObject()->AddComponent<Image>();
        auto* b = rt->GetGameObject()->AddComponent<Button>();
        b->OnClick().bindings.push_back(Bind(m_Log, "Clicked"));
        b->OnClick().AddListener([this, name] { m_Log->m_Calls.push_back(std::string("listener ") + name); });
        return b;
    }
    std::vector<std::string>& Calls() { return m_Log->m_Calls; }

    ButtonLog* m_Log;
    Canvas* m_Canvas;
};

TEST_F(Buttons, AClickInsideRunsTheBoundOperationThenTheListeners) {
    MakeButton("Play", {270, 300});
    Tap({300, 330});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"click", "listener Play"}));
}

TEST_F(Buttons, ATapBesideTheButtonDoesNothing) {
    MakeButton("Play", {270, 300});
    Tap({330, 300});
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Buttons, AButtonAtScaleZeroTakesNoClickAndNeitherDoItsChildren) {
    Button* settings = MakeButton("Settings", {270, 300});
    // Popped out: still active, at scale 0.
    settings->GetTransform()->SetLocalScale(Vec3(0.0f));
    Tap({270, 300});
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Ui::ElementAt({270, 300}), nullptr);
    settings->GetTransform()->SetLocalScale(Vec3(1.0f));
    Tap({270, 300});
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(Buttons, InactiveDisabledOrNonInteractableButtonsTakeNoClick) {
    Button* a = MakeButton("A", {100, 100});
    Button* b = MakeButton("B", {300, 100});
    Button* c = MakeButton("C", {100, 400});
    Button* d = MakeButton("D", {300, 400});
    a->GetGameObject()->SetActive(false);
    b->SetEnabled(false);
    c->SetInteractable(false);
    d->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    for (Vec2 at : {Vec2(100, 100), Vec2(300, 100), Vec2(100, 400), Vec2(300, 400)}) Tap(at);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Buttons, PressAndReleaseRunTheirHooksWithTheElementsRect) {
    Button* play = MakeButton("Play", {270, 300});
    RectTransform* rect = play->GetComponent<RectTransform>();
    play->OnPress().bindings.push_back(Bind(m_Log, "Pressed", rect));
    play->OnRelease().bindings.push_back(Bind(m_Log, "Released", rect));
    Down({270, 300});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"press Play"}));
    Up({270, 300});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"press Play", "release Play", "click", "listener Play"}));
}

TEST_F(Buttons, ReleasingOffTheButtonRunsTheReleaseHookButNoClick) {
    Button* play = MakeButton("Play", {270, 300});
    play->OnRelease().bindings.push_back(Bind(m_Log, "Released", play->GetComponent<RectTransform>()));
    Button* other = MakeButton("Other", {270, 600});
    (void)other;
    Down({270, 300});
    Up({270, 600});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"release Play"}));
}

TEST_F(Buttons, TheClickLooksAtTheLayoutAfterTheReleaseHook) {
    // The press shrinks the button to 0.8 and the release grows it back, as the game's
    // press feedback does; a lift near the edge still clicks.
    Button* play = MakeButton("Play", {270, 300});
    play->OnPress().AddListener([play] { play->GetTransform()->SetLocalScale(Vec3(0.8f)); });
    play->OnRelease().AddListener([play] { play->GetTransform()->SetLocalScale(Vec3(1.0f)); });
    Down({270, 300});
    Up({315, 345});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"click", "listener Play"}));
}

TEST_F(Buttons, TheTopMostElementTakesThePointer) {
    // Overlapping siblings: the later one draws on top and gets the click.
    MakeButton("Under", {270, 300});
    MakeButton("Over", {300, 300});
    Tap({285, 300});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"click", "listener Over"}));
    Calls().clear();

    // A canvas with a higher sort order lies over everything of this one, even when made
    // first; an image that is no button still stops the pointer.
    Canvas* dimmer = MakeCanvas("EndScreen", 1);
    MakeElement("Dark", dimmer, {0, 0}, {0, 0}, {0, 0}, {1, 1})->GetGameObject()->AddComponent<Image>();
    Tap({285, 300});
    EXPECT_TRUE(Calls().empty());

    // A label on a button passes its presses to the button; a group that lets pointers
    // through shows what is under it.
    Button* cont = MakeButton("Continue", {270, 700}, dimmer);
    auto* label = MakeElement("Label", cont, {0, 0}, {0, 0}, {0, 0}, {1, 1})->GetGameObject();
    label->AddComponent<TextLabel>()->SetRaycastTarget(true);
    Tap({270, 700});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"click", "listener Continue"}));
    Calls().clear();
    dimmer->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Tap({285, 300});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"click", "listener Over"}));
}

TEST_F(Buttons, RawTouchesStillReachCodeThatReadsTheInput) {
    MakeButton("Play", {270, 300});
    int seen = 0;
    m_Runtime.AddHook(Phase::Render, [&] { seen += Input::TouchCount(); });
    Tap({270, 300});
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(Calls().size(), 2u);
}

}  // namespace
}  // namespace engine::test
