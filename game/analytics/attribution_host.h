// The attribution service's component: it marks the object that holds the service for the
// whole run. On a phone the service's library would follow the app's pauses and resumes
// from here; a desktop run has none to follow, so the component carries nothing.
#pragma once

#include "engine/core/component.h"

class AttributionHost : public engine::Component {
public:
    // The name of the host object.
    static constexpr const char* kObjectName = "Attribution";
};
