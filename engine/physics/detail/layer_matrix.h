// Which of the 32 layers touch which: a symmetric bit matrix. Every pair touches until
// told otherwise.
#pragma once

#include <array>
#include <cstdint>

namespace engine::physics_detail {

constexpr int kLayerCount = 32;

class LayerMatrix {
public:
    LayerMatrix() { m_Rows.fill(0xFFFFFFFFu); }

    void Set(int a, int b, bool collide) {
        if (!IsLayer(a) || !IsLayer(b)) return;
        if (collide) {
            m_Rows[a] |= Bit(b);
            m_Rows[b] |= Bit(a);
        } else {
            m_Rows[a] &= ~Bit(b);
            m_Rows[b] &= ~Bit(a);
        }
    }
    bool Get(int a, int b) const { return IsLayer(a) && IsLayer(b) && (m_Rows[a] & Bit(b)) != 0; }
    // The layers that touch `layer`, as a bit set.
    std::uint32_t Row(int layer) const { return IsLayer(layer) ? m_Rows[layer] : 0u; }

    static bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
    static std::uint32_t Bit(int layer) { return IsLayer(layer) ? (1u << layer) : 0u; }

private:
    std::array<std::uint32_t, kLayerCount> m_Rows;
};

}  // namespace engine::physics_detail
