#include "engine/tween/detail/tween_manager.h"

#include <algorithm>

#include "engine/anim/detail/runtime_module.h"
#include "engine/core/time.h"

namespace engine::detail {

namespace {
std::weak_ptr<TweenManager> g_Current;
}  // namespace

TweenManager& TweenManager::Current() { return CurrentModule(g_Current, Phase::Tweens); }

void TweenManager::Step() { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenManager::Add(std::shared_ptr<TweenBase> tween) { m_Tweens.push_back(std::move(tween)); }

void TweenManager::Update(float gameSeconds, float realSeconds) {
    // Tweens made by callbacks during this pass wait for the next frame. Raw pointers stay
    // valid while the vector grows: nothing is removed before the pass ends.
    const std::size_t count = m_Tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenBase* t = m_Tweens[i].get();
        if (t->IsNested()) continue;
        t->Advance(t->Settings().clock == TweenClock::RealTime ? realSeconds : gameSeconds);
    }
    std::erase_if(m_Tweens, [](const std::shared_ptr<TweenBase>& t) { return t->IsNested() || !t->IsAlive(); });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(m_Tweens.begin(), m_Tweens.end(), [](const std::shared_ptr<TweenBase>& t) {
        return !t->IsNested() && t->IsAlive();
    }));
}

}  // namespace engine::detail
