// The UIManager's settings panel, haptics switch and press feedback. The switch's state
// is the side its lever stands on and the haptics package's global switch; nothing here
// saves it, so it lasts until the game closes.
#include "engine/core/application.h"
#include "engine/services/haptics.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pulse_animation.h"

namespace {
constexpr float kPressedScale = 0.8f;

// The lever jumps to the mirror of where it stands.
void MirrorLever(engine::RectTransform& lever) {
    const engine::Vec2 p = lever.GetAnchoredPosition();
    lever.SetAnchoredPosition({-p.x, p.y});
}
}  // namespace

void UIManager::OpenSettingsMenu() {
    // Any icon but the open one counts as an open panel.
    if (m_SettingsImage->GetSprite() == m_SettingsOpen.Get()) {
        ButtonInit(m_SettingsMenu.Get());
        m_SettingsBackground->GetGameObject()->SetActive(true);
        m_SettingsImage->SetSprite(m_SettingsClose.Get());
    } else {
        ButtonDisable(m_SettingsMenu.Get());
        m_SettingsBackground->GetGameObject()->SetActive(false);
        m_SettingsImage->SetSprite(m_SettingsOpen.Get());
    }
}

void UIManager::SetVibration() {
    if (m_ToggleLever->GetAnchoredPosition().x > 0.0f) {
        TurnHapticsOff();
        m_ToggleBackground->SetColor(m_DeActiveColor);
    } else {
        TurnHapticsOn();
        m_ToggleBackground->SetColor(m_ActiveColor);
    }
    MirrorLever(*m_ToggleLever);
}

void UIManager::TurnHapticsOn() {
    OnHapticSet.Raise(true);
    engine::Haptics::Instance().SetEnabled(true);
    engine::Haptics::Instance().Play(engine::HapticKind::Success, false, true, this, -1);
}

void UIManager::TurnHapticsOff() {
    OnHapticSet.Raise(false);
    // Played while haptics are still on, so that the player feels the switch go off.
    engine::Haptics::Instance().Play(engine::HapticKind::Warning, false, true, this, -1);
    engine::Haptics::Instance().SetEnabled(false);
}

void UIManager::SetHapticStatus(bool _IsHapticOn) {
    if (!m_ToggleLever || _IsHapticOn) return;
    MirrorLever(*m_ToggleLever);
    engine::Haptics::Instance().SetEnabled(false);
    m_ToggleBackground->SetColor(m_DeActiveColor);
}

// A binding whose argument names nothing (left empty in the file) presses nothing.
void UIManager::ButtonPress(engine::RectTransform* _Button) {
    if (!_Button) return;
    if (auto* pulse = _Button->GetComponent<UIPulseAnimation>()) pulse->StopPulse();
    _Button->GetTransform()->SetLocalScale(engine::Vec3(kPressedScale));
    const bool isPhone = engine::Application::Platform() == engine::RuntimePlatform::Android;
    engine::Haptics::Instance().Play(isPhone ? engine::HapticKind::MediumImpact : engine::HapticKind::RigidImpact,
                                     false, false, nullptr, -1);
}

void UIManager::ButtonRelease(engine::RectTransform* _Button) {
    if (!_Button) return;
    _Button->GetTransform()->SetLocalScale(engine::Vec3(1.0f));
    if (auto* pulse = _Button->GetComponent<UIPulseAnimation>()) pulse->ResumePulse();
}
