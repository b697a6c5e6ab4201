#include "engine/display/AFTERFX.h"

#include "core/object/IRTTIObject.h"
#include "engine/display/Texture.h"

namespace ZOK {

Texture* AFTERFX::getTexture(u32 slot) const {
    if (slot >= TextureCount || !m_textures[slot].isValid())
        return nullptr;
    Resource* r = m_textures[slot].getResource();
    if (!r || !r->isPhysicallyLoaded())
        return nullptr;
    return DynamicCast<Texture>(r);
}

} // namespace ZOK
