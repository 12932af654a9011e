#include "engine/tween/detail/sequence_tween.h"

namespace engine::detail {

SequenceTween::SequenceTween(HandleBase owner) : TweenBase(owner, 0.0f), m_HasOwner(owner.IsSet()) {
    // A sequence keeps the pace of what is in it unless asked otherwise.
    Settings().ease = Ease::Linear;
}

void SequenceTween::Append(std::shared_ptr<TweenBase> tween) {
    if (!tween || tween->IsNested() || tween.get() == this) return;
    tween->SetNested();
    const float offset = Settings().duration;
    Settings().duration += tween->Span();
    m_Entries.push_back({std::move(tween), offset});
}

bool SequenceTween::IsTargetAlive() const {
    if (m_HasOwner && !TweenBase::IsTargetAlive()) return false;
    for (const Entry& e : m_Entries)
        if (!e.tween->IsTargetAlive()) return false;
    return true;
}

void SequenceTween::Apply(float eased) {
    const float time = eased * Settings().duration;
    for (Entry& e : m_Entries) {
        const float local = time - e.offset - e.tween->Settings().delay;
        // A nested tween reads its start values when the sequence first reaches it, and
        // keeps them for every later loop of the sequence, backwards ones included.
        if (!e.tween->HasStarted()) {
            if (local < 0.0f) continue;
            e.tween->Start();
        }
        e.tween->EvaluateAt(local);
    }
}

}  // namespace engine::detail
