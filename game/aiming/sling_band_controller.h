// One band of the slingshot: a two-point line from its own object to the band's far end,
// following both after each frame (the pull animation moves them).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/line_renderer.h"

class SlingBandController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SlingBandController>& t);

    void Start() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::LineRenderer> m_Line;
    // The band's far end.
    engine::Handle<engine::Transform> m_LineTarget;
};
