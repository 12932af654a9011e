// The level scene's interface controller: the main-menu reveal, the play press, the level
// and money labels, the end screen, and the class-wide events of the player's presses.
// Elements are shown and hidden by two scale animations, a pop-in and a pop-out.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/math/color.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class TextLabel;
}  // namespace engine

class UIManager : public engine::Component {
public:
    static inline engine::Event<> OnFinishLevel;
    static inline engine::Event<> OnLevelRestart;
    // The continue button.
    static inline engine::Event<> OnNextLevelStart;
    static inline engine::Event<bool> OnHapticSet;
    // The play button.
    static inline engine::Event<> OnLevelStart;

    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kMainMenuDelaySeconds = 0.5f;

    static void Reflect(engine::TypeBuilder<UIManager>& t);
    // The buttons the player presses to start, set up and go on, by field name.
    std::vector<std::pair<const char*, engine::RectTransform*>> MenuButtons() const;

    // The level label reads "level " and the number.
    void InitializeLevelText(std::int32_t _Level);
    // Half a second from now the settings button, the play button and the level label pop in.
    void InitializeMainMenu();
    // The play press: the play button goes at once, the settings button shrinks away, and
    // OnLevelStart is raised.
    void StartLevel();
    void StartNextLevel();
    void RestartLevel();
    // The end screen: the dark background, the win text and the continue button; the level
    // label shrinks away.
    void InitializeEndUI();
    void InitializeWinText();
    void InitializeContinueButton();
    void InitializeLoseText();
    void InitializeRestartButton();
    void SetMoney(std::int32_t _MoneyAmount);
    // Shows `_NewMoney`; the difference is not shown.
    void SetMoneyChange(std::int32_t _NewMoney, std::int32_t _MoneyDiff);
    void EarnedMoney(std::int32_t _MoneyAmount);
    void OpenURL(std::string _URL);
    // Pop-in: the element is activated and grows from scale 0 to 1 in 0.3 s (OutBack).
    void ButtonInit(engine::RectTransform* button);
    // Pop-in over `_Time` seconds with `_Curve` as the ease.
    void ButtonInitCustom(engine::RectTransform* button, const engine::AnimationCurve& _Curve, float _Time);
    // Pop-out: the element shrinks to scale 0 in 0.3 s (InBack) and stays active.
    void ButtonDisable(engine::RectTransform* button);
    // Opens the settings panel while the icon shows the open sprite, else closes it.
    void OpenSettingsMenu();
    // Flips the haptics switch: off when the lever stands right of its anchor, else on.
    void SetVibration();
    // Raises OnHapticSet(true), switches haptics on, then plays Success.
    void TurnHapticsOn();
    // Raises OnHapticSet(false), plays Warning, then switches haptics off.
    void TurnHapticsOff();
    // Given false: the lever jumps to its mirror place and haptics go off, silently.
    void SetHapticStatus(bool _IsHapticOn);
    // Press feedback: the pulse pauses, the element shrinks to 0.8 at once, a haptic plays.
    void ButtonPress(engine::RectTransform* _Button);
    // Release feedback: the element is back at scale 1 and its pulse plays on.
    void ButtonRelease(engine::RectTransform* _Button);
    // Does nothing.
    void Initialize();
    // Does nothing.
    void ShowGDPR();

private:
    engine::Routine MainMenu();
    void SetupPrivacyButton();

    engine::Handle<engine::RectTransform> m_PlayButton;
    engine::Handle<engine::RectTransform> m_Money;
    engine::Handle<engine::TextLabel> m_MoneyText;
    engine::Handle<engine::RectTransform> m_Level;
    engine::Handle<engine::TextLabel> m_LevelText;
    engine::Handle<engine::RectTransform> m_ToggleLever;
    engine::Handle<engine::Image> m_ToggleBackground;
    engine::Color m_DeActiveColor;
    engine::Color m_ActiveColor;
    engine::Handle<engine::Image> m_SettingsImage;
    engine::Handle<engine::Sprite> m_SettingsOpen;
    engine::Handle<engine::Sprite> m_SettingsClose;
    engine::Handle<engine::RectTransform> m_SettingsButton;
    engine::Handle<engine::RectTransform> m_SettingsMenu;
    engine::Handle<engine::RectTransform> m_SettingsBackground;
    engine::Handle<engine::RectTransform> m_WinText;
    engine::Handle<engine::RectTransform> m_FailText;
    engine::Handle<engine::RectTransform> m_ContinueButton;
    engine::Handle<engine::RectTransform> m_RestartButton;
    engine::Handle<engine::GameObject> m_DarkBackground;
    engine::Handle<engine::RectTransform> m_MoneyEarned;
    engine::Handle<engine::TextLabel> m_MoneyEarnedText;
};
