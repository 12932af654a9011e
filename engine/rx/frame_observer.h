// An observer component whose stream ticks once per frame, in the frame-step phase, while
// the component is enabled and its object active. The stream completes when the
// component or its object is destroyed.
#pragma once

#include "engine/core/component.h"
#include "engine/rx/observable.h"

namespace engine {

class FrameObserver : public Component {
public:
    Observable<>& Ticks() { return m_Ticks; }

    void Update() override;
    void OnDestroy() override;

private:
    Subject<> m_Ticks;
};

}  // namespace engine
