/*
 * Turns each Update into one item on the stream and OnDestroy into its end.
 */
#include "engine/rx/frame_observer.h"

#include "engine/core/type_registry.h"

namespace engine {

void FrameObserver::Update() { m_Ticks.Emit(); }

void FrameObserver::OnDestroy() { m_Ticks.Complete(); }

}  // namespace engine

using engine::FrameObserver;
ENGINE_REGISTER_COMPONENT(FrameObserver, engine::Component)
