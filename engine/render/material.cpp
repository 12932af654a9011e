/*
 * Registers the material as a data asset and binds its four fields to their names for reflection.
 */
#include "engine/render/material.h"

namespace engine {

ENGINE_REGISTER_DATA_ASSET(Material, engine::DataAsset)

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("m_Color", &Material::m_Color)
        .Field("m_Texture", &Material::m_Texture)
        .Field("m_Shading", &Material::m_Shading)
        .Field("m_Gloss", &Material::m_Gloss);
}

}  // namespace engine
