/*
 * Registers Sprite as a data asset and reflects its path, its only field.
 */
#include "engine/ui/sprite.h"

namespace engine {

ENGINE_REGISTER_DATA_ASSET(Sprite, engine::DataAsset)

void Sprite::Reflect(TypeBuilder<Sprite>& t) { t.Field("m_Path", &Sprite::m_Path).AssetPath(); }

}  // namespace engine
