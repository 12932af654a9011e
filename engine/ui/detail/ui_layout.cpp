/*
 * Computes where each UI element lands in its canvas's draw space. PlaceRoot starts from the
 * canvas rect, and PlaceChild derives each child from its parent's finished place, passing down
 * the matrix, alpha, clip and interaction flags. CollectElements applies that step to a whole
 * tree, PlaceOf only to the path leading to one object, so both agree on the result. The
 * UiPlacement methods turn a local rect into draw-space boxes.
 */
#include "engine/ui/detail/ui_layout.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// All four corners are mapped because under a turn any of them can be the extreme one.
Rect UiPlacement::BoundsInDraw(const Rect& local) const {
    const Vec2 a = ToDraw(local.m_Min), b = ToDraw({local.m_Max.x, local.m_Min.y});
    const Vec2 c = ToDraw(local.m_Max), d = ToDraw({local.m_Min.x, local.m_Max.y});
    return {glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d))};
}

// Splits the placement into an angle and an unturned box around the mapped centre. A 100 by 50
// rect at scale 2 turned by 90 degrees gives pi/2 and a 200 by 100 box, where BoundsInDraw would
// give 100 by 200.
Rect UiPlacement::OrientedInDraw(const Rect& local, float& rotation) const {
    const Vec2 xAxis(m_ToDraw[0]), yAxis(m_ToDraw[1]);
    rotation = std::atan2(xAxis.y, xAxis.x);
    // Unturned (or mirrored without a turn): the bounds say it all.
    if (std::fabs(rotation) < 1e-5f || (xAxis.y == 0.0f && xAxis.x < 0.0f)) {
        rotation = 0.0f;
        return BoundsInDraw(local);
    }
    const Vec2 half = local.Size() * 0.5f * Vec2(glm::length(xAxis), glm::length(yAxis));
    const Vec2 centre = ToDraw(local.Center());
    return {centre - half, centre + half};
}

// The determinant is the area factor, so its root is the mean scale: 4 by 9 gives 6. It is 0 once
// either axis collapses.
float UiPlacement::UniformScale() const {
    const float det = m_ToDraw[0][0] * m_ToDraw[1][1] - m_ToDraw[1][0] * m_ToDraw[0][1];
    return std::sqrt(std::fabs(det));
}

}  // namespace engine

namespace engine::detail {

namespace {

// The Transform's local rotation and scale as seen on the canvas plane: the x/y part of
// the 3D map, so a turn about the canvas normal rotates the element and a turn about x or
// y flattens it, as it would look face on.
glm::mat3 LocalLinear(const Transform& t) {
    // Each column is where a local axis ends up, and dropping z projects it: a 60 degree turn
    // about y leaves the x axis 0.5 long, halving the width.
    glm::mat3 m = glm::mat3_cast(t.GetLocalRotation());
    const Vec3 s = t.GetLocalScale();
    m[0] *= s.x;
    m[1] *= s.y;
    glm::mat3 out(1.0f);
    out[0] = glm::vec3(m[0].x, m[0].y, 0.0f);
    out[1] = glm::vec3(m[1].x, m[1].y, 0.0f);
    return out;
}

glm::mat3 Translation(Vec2 p) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(p, 1.0f);
    return m;
}

// Applies what the object itself carries on top of its geometry: groups and masks.
void ApplyModifiers(ElementPlace& e, const GameObject& object) {
    // Must run after the element's rect and matrix are final, since a mask's clip is computed from
    // them.
    for (const auto& c : object.GetAllComponents()) {
        if (c->IsDestroyed() || !c->IsEnabled()) continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
            // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
            e.place.m_Alpha *= group->GetAlpha();
            e.isInteractable = e.isInteractable && group->IsInteractable();
            e.blocksRaycasts = e.blocksRaycasts && group->BlocksRaycasts();
        } else if (dynamic_cast<const RectMask*>(c.get())) {
            // The clip is an axis-aligned box in draw space, so a turned mask clips to its bounds.
            // It goes to childClip only; the masked object itself keeps its parent's clip.
            const Rect bounds = e.place.BoundsInDraw(e.place.m_Rect);
            e.childClip = e.hasChildClip ? e.childClip.Intersect(bounds) : bounds;
            e.hasChildClip = true;
        }
    }
}

void Collect(const ElementPlace& parent, GameObject& object, std::vector<ElementPlace>& out) {
    for (Transform* child : object.GetTransform()->GetChildren()) {
        GameObject* go = child->GetGameObject();
        // Skipping an object drops its whole subtree, which is why the object's own active flag is
        // enough here.
        if (go->IsDestroyed() || !go->IsActiveSelf()) continue;
        out.push_back(PlaceChild(parent, *go));
        // Copied: the push below may move the vector.
        const ElementPlace placed = out.back();
        Collect(placed, *go, out);
    }
}

}  // namespace

Vec2 CurrentScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

ElementPlace PlaceRoot(const Canvas& canvas, Vec2 screenSize) {
    ElementPlace e;
    e.object = canvas.GetGameObject();
    e.place.m_Rect = canvas.GetCanvasRect(screenSize);
    // The on-screen size of a world-space canvas is not known here, which 0 stands for.
    if (canvas.IsWorldSpace()) {
        // The canvas's own transform is the world matrix of the whole canvas.
        e.place.m_PixelsPerUnit = 0.0f;
    } else {
        const float s = canvas.GetPixelsPerUnit(screenSize);
        e.place.m_ToDraw = glm::mat3(glm::vec3(s, 0, 0), glm::vec3(0, s, 0), glm::vec3(0, 0, 1));
        e.place.m_PixelsPerUnit = s;
    }
    ApplyModifiers(e, *e.object);
    return e;
}

// Starts from a copy of the parent's place, so alpha, pixels per unit and, for objects without a
// RectTransform, the rect carry over. The parent's childClip becomes this element's own clip and
// the starting point for its children's.
ElementPlace PlaceChild(const ElementPlace& parent, GameObject& child) {
    ElementPlace e;
    e.object = &child;
    e.place = parent.place;
    e.place.m_HasClip = parent.hasChildClip;
    e.place.m_Clip = parent.childClip;
    e.isInteractable = parent.isInteractable;
    e.blocksRaycasts = parent.blocksRaycasts;
    e.hasChildClip = parent.hasChildClip;
    e.childClip = parent.childClip;

    const Transform& t = *child.GetTransform();
    const Rect& p = parent.place.m_Rect;
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        const Vec2 parentSize = p.Size();
        const Vec2 anchorMin = p.m_Min + rt->GetAnchorMin() * parentSize;
        const Vec2 anchorMax = p.m_Min + rt->GetAnchorMax() * parentSize;
        // Size is the anchor span plus the delta. In a parent from -100 to 100, anchors 0 and 1
        // with delta -20 give 180; with pivot 0.5 and no offset, the pivot sits at 0 and the rect
        // runs from -90 to 90.
        const Vec2 size = anchorMax - anchorMin + rt->GetSizeDelta();
        const Vec2 pivot = rt->GetPivot();
        const Vec2 at = anchorMin + (anchorMax - anchorMin) * pivot + rt->GetAnchoredPosition();
        // The pivot is the local origin, so the rotation and scale applied next act about it.
        e.place.m_Rect = {-pivot * size, (Vec2(1.0f) - pivot) * size};
        e.place.m_ToDraw = parent.place.m_ToDraw * Translation(at) * LocalLinear(t);
    } else {
        // Without a rect an object is a plain group: it moves its children by its
        // transform and hands them its parent's rect.
        e.place.m_ToDraw =
            parent.place.m_ToDraw * Translation(Vec2(t.GetLocalPosition())) * LocalLinear(t);
    }
    ApplyModifiers(e, child);
    return e;
}

// Appends to `out` without clearing it.
void CollectElements(const Canvas& canvas, Vec2 screenSize, std::vector<ElementPlace>& out) {
    out.push_back(PlaceRoot(canvas, screenSize));
    const ElementPlace root = out.back();
    Collect(root, *canvas.GetGameObject(), out);
}

// Keeps climbing after a match, so a nested canvas resolves to the outermost one. Whether a canvas
// is enabled is not checked.
Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* go = &object; go;) {
        if (auto* c = go->GetComponent<Canvas>()) root = c;
        Transform* p = go->GetTransform()->GetParent();
        go = p ? p->GetGameObject() : nullptr;
    }
    return root;
}

bool PlaceOf(const GameObject& object, Vec2 screenSize, ElementPlace& out) {
    const Canvas* canvas = RootCanvasOf(object);
    if (!canvas) return false;
    // Gathered from the object upwards, then placed in reverse, because each step needs its
    // parent's place. The parent cannot be null in this loop: RootCanvasOf found the canvas on
    // this same path. Unlike CollectElements, inactive objects are placed too.
    std::vector<GameObject*> chain;
    for (const GameObject* go = &object; go != canvas->GetGameObject();) {
        chain.push_back(const_cast<GameObject*>(go));
        go = go->GetTransform()->GetParent()->GetGameObject();
    }
    out = PlaceRoot(*canvas, screenSize);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) out = PlaceChild(out, **it);
    return true;
}

}  // namespace engine::detail
