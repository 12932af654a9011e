/*
 * Tracks the canvases of the current runtime and turns touches into button events. Current creates
 * the system on demand and hooks DispatchPointers into the UI pointer phase. For each touch that
 * begins, ButtonAt asks HitTest for the top-most element under the finger and looks from there for
 * a button; the press is remembered by finger id until that touch ends or is cancelled.
 */
#include "engine/ui/detail/ui_system.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui.h"

namespace engine::detail {

namespace {
// Held strongly only by the runtime's hook, so that it goes with that runtime.
std::weak_ptr<UiSystem> g_Current;
// Only compared, never dereferenced: it tells whether the live system belongs to the runtime that
// is current now.
const Runtime* g_Runtime = nullptr;

// A Button counts even without a Graphic, so an object with no visuals can still be pressed.
bool TakesPointer(const GameObject& object) {
    for (const auto& c : object.GetAllComponents()) {
        if (c->IsDestroyed() || !c->IsEnabled()) continue;
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->IsRaycastTarget()) return true;
        if (dynamic_cast<const Button*>(c.get())) return true;
    }
    return false;
}

// The clip is tested in draw space, the rect in the element's own units. Mapping the point back
// through the inverse makes the test exact for turned elements, and the determinant check keeps
// that inverse from dividing by zero.
bool Contains(const ElementPlace& e, Vec2 p) {
    const UiPlacement& pl = e.place;
    if (pl.m_HasClip && !pl.m_Clip.Contains(p)) return false;
    if (pl.m_Rect.IsEmpty()) return false;
    // An element at scale 0 (popped out, or under a parent that is) takes no pointer.
    const float det = pl.m_ToDraw[0][0] * pl.m_ToDraw[1][1] - pl.m_ToDraw[1][0] * pl.m_ToDraw[0][1];
    if (std::abs(det) < 1e-10f) return false;
    const Vec2 local = Vec2(glm::inverse(pl.m_ToDraw) * glm::vec3(p, 1.0f));
    return pl.m_Rect.Contains(local);
}
}  // namespace

UiSystem& UiSystem::Current() {
    Runtime& rt = Runtime::Current();
    if (auto live = g_Current.lock(); live && g_Runtime == &rt) return *live;
    auto system = std::make_shared<UiSystem>();
    g_Current = system;
    g_Runtime = &rt;
    // The lambda's copy of the shared pointer is what keeps the system alive after this function
    // returns; g_Current is weak.
    rt.AddHook(Phase::UIPointer, [system] { system->DispatchPointers(); });
    UiDrawListSource() = [](UiDrawList& list) { Ui::BuildDrawList(list); };
    return *system;
}

// Never creates a system, unlike Current.
UiSystem* UiSystem::Find() {
    if (!Runtime::Exists()) return nullptr;
    auto live = g_Current.lock();
    return live && g_Runtime == &Runtime::Current() ? live.get() : nullptr;
}

void UiSystem::AddCanvas(Canvas& canvas) { m_Canvases.emplace_back(&canvas); }

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // Also sweeps out handles whose canvas is already gone.
    std::erase_if(m_Canvases, [&](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (const auto& h : m_Canvases) {
        Canvas* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // Nested canvases are left out because collecting their root's elements already includes
        // them.
        if (RootCanvasOf(*c->GetGameObject()) != c) continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->GetSortOrder() != b->GetSortOrder()) return a->GetSortOrder() < b->GetSortOrder();
        return a->GetInstanceId() < b->GetInstanceId();
    });
    return out;
}

bool UiSystem::HitTest(Vec2 screenPoint, ElementPlace& hit) const {
    const Vec2 screen = CurrentScreenSize();
    const std::vector<Canvas*> canvases = RootCanvases();
    std::vector<ElementPlace> elements;
    // Both loops run backwards through draw order, so the first match is the one drawn last, on
    // top.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        // The point is in screen coordinates, which do not apply to a world-space canvas's
        // elements.
        if ((*c)->IsWorldSpace()) continue;
        elements.clear();
        CollectElements(**c, screen, elements);
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            if (!e->blocksRaycasts || !TakesPointer(*e->object) || !Contains(*e, screenPoint)) continue;
            hit = *e;
            return true;
        }
    }
    return false;
}

// Only the top-most hit counts: if it is not interactable or has no usable button at or above it,
// the press is blocked rather than passed to what lies beneath.
Button* UiSystem::ButtonAt(Vec2 screenPoint) const {
    ElementPlace hit;
    if (!HitTest(screenPoint, hit) || !hit.isInteractable) return nullptr;
    Button* b = hit.object->GetComponentInParent<Button>();
    return b && b->IsActiveAndEnabled() && b->IsInteractable() ? b : nullptr;
}

void UiSystem::DispatchPointers() {
    const int count = Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began) {
            // A leftover press of the same finger is dropped first, so each finger holds at most
            // one button.
            std::erase_if(m_Presses, [&](const Press& p) { return p.fingerId == t.fingerId; });
            if (Button* b = ButtonAt(t.position)) {
                m_Presses.push_back({t.fingerId, Handle<Button>(b)});
                b->OnPress().Invoke();
            }
            continue;
        }
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
        auto it = std::find_if(m_Presses.begin(), m_Presses.end(),
                               [&](const Press& p) { return p.fingerId == t.fingerId; });
        if (it == m_Presses.end()) continue;
        // Copied out because erasing invalidates the iterator.
        const Handle<Button> pressed = it->button;
        m_Presses.erase(it);
        Button* b = pressed.Get();
        // A button destroyed or disabled while held gets neither release nor click.
        if (!b || !b->IsActiveAndEnabled()) continue;
        // A cancelled touch still releases, but only an ended one can click. The handle is tested
        // again afterwards because a release listener may have destroyed the button.
        b->OnRelease().Invoke();
        // The release may have changed the layout (a press animation undone): the click
        // looks at where things are now.
        if (t.phase == TouchPhase::Ended && pressed && ButtonAt(t.position) == b) b->OnClick().Invoke();
    }
}

}  // namespace engine::detail
