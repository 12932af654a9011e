// Placing elements: from a root canvas down its tree, one rule for every step, shared by
// drawing, pointer hits and the RectTransform queries.
#pragma once

#include <vector>

#include "engine/ui/ui_placement.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace engine::detail {

struct ElementPlace {
    GameObject* object = nullptr;
    UiPlacement place;
    // Canvas groups at or above the element allow presses / pointer hits.
    bool isInteractable = true;
    bool blocksRaycasts = true;
    // Clip handed to the children (this element's masks included).
    bool hasChildClip = false;
    Rect childClip;
};

// The root of a canvas: its own object placed on the canvas rect.
ElementPlace PlaceRoot(const Canvas& canvas, Vec2 screenSize);
// A child object placed inside its parent's place.
ElementPlace PlaceChild(const ElementPlace& parent, GameObject& child);
// The canvas's active elements, depth first in draw order (parents before children,
// siblings in order), the root first.
void CollectElements(const Canvas& canvas, Vec2 screenSize, std::vector<ElementPlace>& out);
// The place of one element, found by walking up to its root canvas; false when it has none.
bool PlaceOf(const GameObject& object, Vec2 screenSize, ElementPlace& out);
// The root canvas an object belongs to (the top-most canvas above or on it), or null.
Canvas* RootCanvasOf(const GameObject& object);
// The size screen-space canvases are laid out for right now.
Vec2 CurrentScreenSize();

}  // namespace engine::detail
