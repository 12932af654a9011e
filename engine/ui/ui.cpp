/*
 * Builds the frame's draw list and answers what lies under a screen point. BuildDrawList empties
 * the list, lets Fill collect quads canvas by canvas, and repeats that pass if the font atlas
 * changed meanwhile. Both entry points cope with a missing UI system, giving an empty list or
 * null.
 */
#include "engine/ui/ui.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/font_library.h"
#include "engine/ui/detail/ui_layout.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

void Fill(const detail::UiSystem& ui, Vec2 screen, UiDrawList& list) {
    std::vector<detail::ElementPlace> elements;
    for (Canvas* canvas : ui.RootCanvases()) {
        UiCanvasDraw& draw = list.m_Canvases.emplace_back();
        draw.m_IsWorldSpace = canvas->IsWorldSpace();
        if (draw.m_IsWorldSpace) draw.m_WorldMatrix = canvas->GetTransform()->GetLocalToWorld();
        // The vector is shared by all canvases to reuse its storage, so the previous canvas's
        // elements must go first.
        elements.clear();
        detail::CollectElements(*canvas, screen, elements);
        for (const detail::ElementPlace& e : elements) {
            for (const auto& c : e.object->GetAllComponents()) {
                // Disabled components are skipped one by one; a disabled graphic does not hide
                // others on the same object.
                if (c->IsDestroyed() || !c->IsEnabled()) continue;
                if (const auto* g = dynamic_cast<const Graphic*>(c.get())) g->AppendQuads(e.place, draw.m_Quads);
            }
        }
    }
}

}  // namespace

void Ui::BuildDrawList(UiDrawList& list) {
    // m_ScreenSize is left alone because it is the caller's input, read below.
    list.m_Canvases.clear();
    list.m_FontAtlas = nullptr;
    detail::UiSystem* ui = detail::UiSystem::Find();
    if (!ui) return;
    // Both sides must be positive: a size of 800 by 0 falls back to the current screen size.
    const Vec2 screen = list.m_ScreenSize.x > 0.0f && list.m_ScreenSize.y > 0.0f ? list.m_ScreenSize
                                                                                 : detail::CurrentScreenSize();
    auto& fonts = detail::FontLibrary::Get();
    // Must be read before the first Fill, since the comparison afterwards is what reveals a
    // change.
    const std::uint64_t version = fonts.Atlas().m_Version;
    Fill(*ui, screen, list);
    // A label that needed new glyphs may have made the atlas grow and move the glyphs
    // of labels before it: lay them out again, now that everything is rasterised.
    if (fonts.Atlas().m_Version != version) {
        list.m_Canvases.clear();
        Fill(*ui, screen, list);
    }
    list.m_FontAtlas = &fonts.Atlas();
}

GameObject* Ui::ElementAt(Vec2 screenPoint) {
    const detail::UiSystem* ui = detail::UiSystem::Find();
    detail::ElementPlace hit;
    return ui && ui->HitTest(screenPoint, hit) ? hit.object : nullptr;
}

}  // namespace engine
