// The UI as a whole: the draw list the renderer asks for each frame, and what lies under a
// screen point. Pointer dispatch to buttons runs by itself once a canvas exists.
#pragma once

#include "engine/math/conventions.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class GameObject;

class Ui {
public:
    // Fills `list` from every enabled root canvas, bottom canvas first. Screen-space
    // canvases are laid out for list.m_ScreenSize, or the Screen's size when that is zero.
    static void BuildDrawList(UiDrawList& list);
    // The top-most element at a screen point (pixels from the bottom-left) that takes the
    // pointer: a raycast-target graphic or a button. Screen-space canvases only.
    static GameObject* ElementAt(Vec2 screenPoint);
};

}  // namespace engine
