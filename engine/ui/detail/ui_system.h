// The UI's state in one runtime: its enabled canvases and the fingers holding a button
// down. Made on first use in a runtime and hooked into its UI pointer phase; it goes with
// that runtime's hooks.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/math/conventions.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
}  // namespace engine

namespace engine::detail {

struct ElementPlace;

class UiSystem {
public:
    static UiSystem& Current();
    // The current runtime's system, or null when no canvas was ever enabled in it.
    static UiSystem* Find();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Enabled root canvases, bottom first: by sort order, then in creation order.
    std::vector<Canvas*> RootCanvases() const;

    // The top-most element under a screen point that takes the pointer; false when none.
    bool HitTest(Vec2 screenPoint, ElementPlace& hit) const;
    // The button that a press at this point goes to, or null.
    Button* ButtonAt(Vec2 screenPoint) const;

    // Presses, releases and clicks from this frame's touches.
    void DispatchPointers();

private:
    struct Press {
        int fingerId;
        Handle<Button> button;
    };
    std::vector<Handle<Canvas>> m_Canvases;
    std::vector<Press> m_Presses;
};

}  // namespace engine::detail
