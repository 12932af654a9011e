/*
 * Shows and hides the interface's elements with scale tweens, writes its labels, and turns presses
 * into events. PopIn is the common start of ButtonInit and ButtonInitCustom, which differ in
 * length and ease, and ButtonDisable is their counterpart; the menu and end-screen methods are
 * built from these. The press handlers raise static events, so a listener needs no reference to
 * this object, and the change of level itself is left to the listeners.
 */
#include "game/ui/ui_manager.h"

#include "engine/core/application.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"

ENGINE_REGISTER_COMPONENT(UIManager, engine::Component)

namespace {
// Activates the element and grows it from scale 0, whatever its scale was.
engine::TweenHandle PopIn(engine::RectTransform* button, float duration) {
    button->GetGameObject()->SetActive(true);
    engine::Transform* t = button->GetTransform();
    // Without this reset an element already at scale 1 would tween from 1 to 1 and show no pop.
    t->SetLocalScale(engine::Vec3(0.0f));
    // The handle is returned with no ease set, so that each caller can chain its own: a fixed one
    // in ButtonInit, a curve in ButtonInitCustom.
    return engine::Tweens::Scale(*t, engine::Vec3(1.0f), duration);
}
}  // namespace

// Every handle is kRequired, since the methods dereference them mostly without a null check; the
// two colours are plain values and carry no flag.
void UIManager::Reflect(engine::TypeBuilder<UIManager>& t) {
    // Its elements are laid out and clicked under its own canvas.
    t.NeedsOnObject<engine::Canvas>()
        .Field("m_PlayButton", &UIManager::m_PlayButton, engine::kRequired)
        .Field("m_Money", &UIManager::m_Money, engine::kRequired)
        .Field("m_MoneyText", &UIManager::m_MoneyText, engine::kRequired)
        .Field("m_Level", &UIManager::m_Level, engine::kRequired)
        .Field("m_LevelText", &UIManager::m_LevelText, engine::kRequired)
        .Field("m_ToggleLever", &UIManager::m_ToggleLever, engine::kRequired)
        .Field("m_ToggleBackground", &UIManager::m_ToggleBackground, engine::kRequired)
        .Field("m_DeActiveColor", &UIManager::m_DeActiveColor)
        .Field("m_ActiveColor", &UIManager::m_ActiveColor)
        .Field("m_SettingsImage", &UIManager::m_SettingsImage, engine::kRequired)
        .Field("m_SettingsOpen", &UIManager::m_SettingsOpen, engine::kRequired)
        .Field("m_SettingsClose", &UIManager::m_SettingsClose, engine::kRequired)
        .Field("m_SettingsButton", &UIManager::m_SettingsButton, engine::kRequired)
        .Field("m_SettingsMenu", &UIManager::m_SettingsMenu, engine::kRequired)
        .Field("m_SettingsBackground", &UIManager::m_SettingsBackground, engine::kRequired)
        .Field("m_WinText", &UIManager::m_WinText, engine::kRequired)
        .Field("m_FailText", &UIManager::m_FailText, engine::kRequired)
        .Field("m_ContinueButton", &UIManager::m_ContinueButton, engine::kRequired)
        .Field("m_RestartButton", &UIManager::m_RestartButton, engine::kRequired)
        .Field("m_DarkBackground", &UIManager::m_DarkBackground, engine::kRequired)
        .Field("m_MoneyEarned", &UIManager::m_MoneyEarned, engine::kRequired)
        .Field("m_MoneyEarnedText", &UIManager::m_MoneyEarnedText, engine::kRequired)
        .Operation("InitializeLevelText", &UIManager::InitializeLevelText)
        .Operation("InitializeMainMenu", &UIManager::InitializeMainMenu)
        .Operation("StartLevel", &UIManager::StartLevel)
        .Operation("StartNextLevel", &UIManager::StartNextLevel)
        .Operation("RestartLevel", &UIManager::RestartLevel)
        .Operation("InitializeEndUI", &UIManager::InitializeEndUI)
        .Operation("InitializeWinText", &UIManager::InitializeWinText)
        .Operation("InitializeContinueButton", &UIManager::InitializeContinueButton)
        .Operation("InitializeLoseText", &UIManager::InitializeLoseText)
        .Operation("InitializeRestartButton", &UIManager::InitializeRestartButton)
        .Operation("SetMoney", &UIManager::SetMoney)
        .Operation("EarnedMoney", &UIManager::EarnedMoney)
        .Operation("OpenURL", &UIManager::OpenURL)
        .Operation("ButtonInit", &UIManager::ButtonInit)
        .Operation("ButtonDisable", &UIManager::ButtonDisable)
        .Operation("OpenSettingsMenu", &UIManager::OpenSettingsMenu)
        .Operation("SetVibration", &UIManager::SetVibration)
        .Operation("TurnHapticsOn", &UIManager::TurnHapticsOn)
        .Operation("TurnHapticsOff", &UIManager::TurnHapticsOff)
        .Operation("SetHapticStatus", &UIManager::SetHapticStatus)
        .Operation("ButtonPress", &UIManager::ButtonPress)
        .Operation("ButtonRelease", &UIManager::ButtonRelease)
        .Operation("Initialize", &UIManager::Initialize)
        .Operation("ShowGDPR", &UIManager::ShowGDPR);
}

// The asset check prints the string as the field's name, so it has to follow a rename of the
// member. An entry's pointer may be null, which the check skips. A new menu button is checked only
// once it is listed here.
std::vector<std::pair<const char*, engine::RectTransform*>> UIManager::MenuButtons() const {
    return {{"m_PlayButton", m_PlayButton.Get()},
            {"m_SettingsButton", m_SettingsButton.Get()},
            {"m_ContinueButton", m_ContinueButton.Get()},
            {"m_RestartButton", m_RestartButton.Get()}};
}

void UIManager::InitializeLevelText(std::int32_t _Level) { m_LevelText->SetText("level " + std::to_string(_Level)); }

// Returns at once: the wait and the pop-ins run in the routine, so the menu is not yet showing
// when the caller goes on.
void UIManager::InitializeMainMenu() { StartRoutine(MainMenu()); }

engine::Routine UIManager::MainMenu() {
    co_await engine::WaitForSeconds{kMainMenuDelaySeconds};
    // All three start in the same step after the wait, so they reach full size together, about 0.5
    // + 0.3 = 0.8 s after the call.
    ButtonInit(m_SettingsButton.Get());
    ButtonInit(m_PlayButton.Get());
    ButtonInit(m_Level.Get());
}

void UIManager::StartLevel() {
    // Deactivated rather than shrunk, so that it cannot take a second press during an animation
    // and raise OnLevelStart again.
    m_PlayButton->GetGameObject()->SetActive(false);
    ButtonDisable(m_SettingsButton.Get());
    // Raised last, so that handlers find the play button already inactive.
    OnLevelStart.Raise();
}

void UIManager::StartNextLevel() { OnNextLevelStart.Raise(); }

void UIManager::RestartLevel() { OnLevelRestart.Raise(); }

// Covers the winning end in one call. The losing end is put together from InitializeLoseText and
// InitializeRestartButton, which touch neither the dark background nor the level label.
void UIManager::InitializeEndUI() {
    m_DarkBackground->SetActive(true);
    ButtonInit(m_WinText.Get());
    ButtonInit(m_ContinueButton.Get());
    ButtonDisable(m_Level.Get());
}

void UIManager::InitializeWinText() { ButtonInit(m_WinText.Get()); }

void UIManager::InitializeContinueButton() { ButtonInit(m_ContinueButton.Get()); }

void UIManager::InitializeLoseText() { ButtonInit(m_FailText.Get()); }

void UIManager::InitializeRestartButton() { ButtonInit(m_RestartButton.Get()); }

void UIManager::SetMoney(std::int32_t _MoneyAmount) { m_MoneyText->SetText(std::to_string(_MoneyAmount)); }

// Writes the same text as SetMoney; the second parameter is unnamed because it is unused.
void UIManager::SetMoneyChange(std::int32_t _NewMoney, std::int32_t) { m_MoneyText->SetText(std::to_string(_NewMoney)); }

// Works on its own element and leaves the total in m_MoneyText alone: 25 reads "+25" here, and the
// total changes through SetMoney or SetMoneyChange.
void UIManager::EarnedMoney(std::int32_t _MoneyAmount) {
    ButtonInit(m_MoneyEarned.Get());
    m_MoneyEarnedText->SetText("+" + std::to_string(_MoneyAmount));
}

void UIManager::OpenURL(std::string _URL) { engine::Application::OpenURL(_URL); }

// OutBack carries the scale a little past 1 before it settles there, which gives the pop its
// bounce.
void UIManager::ButtonInit(engine::RectTransform* button) { PopIn(button, kPopSeconds).SetEase(engine::Ease::OutBack); }

void UIManager::ButtonInitCustom(engine::RectTransform* button, const engine::AnimationCurve& _Curve, float _Time) {
    PopIn(button, _Time).SetEase(_Curve);
}

// Sets no starting scale, unlike PopIn, so the element shrinks from whatever size it has. InBack
// makes it swell slightly before it goes down to 0. A later ButtonInit brings it back, since that
// restarts the scale from 0.
void UIManager::ButtonDisable(engine::RectTransform* button) {
    engine::Tweens::Scale(*button->GetTransform(), engine::Vec3(0.0f), kPopSeconds).SetEase(engine::Ease::InBack);
}

void UIManager::Initialize() {}

void UIManager::ShowGDPR() {}

void UIManager::SetupPrivacyButton() {}
