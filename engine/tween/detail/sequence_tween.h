// A sequence: tweens played one after another on one clock of its own, which loops,
// pauses and plays as a whole.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/detail/tween_base.h"

namespace engine::detail {

class SequenceTween final : public TweenBase {
public:
    explicit SequenceTween(HandleBase owner);

    // Appends `tween` after the ones already in; it stops being driven by the manager.
    void Append(std::shared_ptr<TweenBase> tween);

    // A sequence goes when its own owner (if it was given one) or the target of any tween
    // in it goes.
    bool IsTargetAlive() const override;

protected:
    void OnStart() override {}
    void Apply(float eased) override;
    void OnIncrement() override {}

private:
    struct Entry {
        std::shared_ptr<TweenBase> tween;
        float offset;
    };
    std::vector<Entry> m_Entries;
    bool m_HasOwner;
};

}  // namespace engine::detail
