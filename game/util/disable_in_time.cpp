#include "game/util/disable_in_time.h"

#include "engine/core/game_object.h"

ENGINE_REGISTER_COMPONENT(DisableInTime, engine::Component)

void DisableInTime::Reflect(engine::TypeBuilder<DisableInTime>& t) {
    t.Field("disableTime", &DisableInTime::disableTime);
}

void DisableInTime::OnEnable() {
    // Nothing cancels this call here: the engine drops it when the object is deactivated
    // first, so a re-enabled object always gets its full time.
    Invoke([this] { Disable(); }, disableTime);
}

void DisableInTime::Disable() { GetGameObject()->SetActive(false); }
