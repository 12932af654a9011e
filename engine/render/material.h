// How a surface looks: a colour, an optional image, and the kind of shading. A data asset,
// so that many renderers (and a balloon's list of colours) can share one file.
#pragma once

#include <string>

#include "engine/core/data_asset.h"
#include "engine/core/type_registry.h"
#include "engine/math/color.h"

namespace engine {

enum class MaterialShading {
    Banded,      // shade, half light, full light: the toy look
    Smooth,      // plain diffuse light
    Unlit,       // the colour as it is (stripes on the ground, glowing bits)
    BlobShadow,  // a soft dark disc on a Quad or Plane: the shadow under a thing
};

class Material : public DataAsset {
public:
    // A colour alpha below 1 draws blended, after the opaque surfaces.
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    // An image path relative to the assets folder, or empty.
    const std::string& GetTexture() const { return m_Texture; }
    void SetTexture(std::string path) { m_Texture = std::move(path); }
    MaterialShading GetShading() const { return m_Shading; }
    void SetShading(MaterialShading shading) { m_Shading = shading; }
    // 0..1: the strength of a hard highlight (a balloon's shine).
    float GetGloss() const { return m_Gloss; }
    void SetGloss(float gloss) { m_Gloss = gloss; }

    static void Reflect(TypeBuilder<Material>& t);

private:
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string m_Texture;
    MaterialShading m_Shading = MaterialShading::Banded;
    float m_Gloss = 0.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::MaterialShading, {"Banded", 0}, {"Smooth", 1}, {"Unlit", 2}, {"BlobShadow", 3})
