// The enabled virtual cameras and brains of one runtime, and the hook that runs the brains
// in the runtime's camera phase.
#pragma once

#include <vector>

#include "engine/core/handle.h"

namespace engine {
class CameraBrain;
class VirtualCamera;
}  // namespace engine

namespace engine::detail {

class CameraSystem {
public:
    // The system of the current runtime, installed on first use.
    static CameraSystem& Current();
    // The system of the current runtime if it has one.
    static CameraSystem* Find();

    // Enabling moves a camera to the end: the most recently enabled wins a tie.
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    VirtualCamera* FindLive() const;

private:
    void Step();

    std::vector<Handle<VirtualCamera>> m_Cameras;
    std::vector<Handle<CameraBrain>> m_Brains;
};

}  // namespace engine::detail
