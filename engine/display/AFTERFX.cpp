/*
 * Looks up and stores the texture slots of an after-effect record, frees the records a group owns,
 * and queues a manager's groups for rendering. The depth list receives pointers to the groups
 * themselves, while deleteAll frees those groups and, through their destructors, the records in
 * them.
 */
#include "engine/display/AFTERFX.h"

#include "core/Assert.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AFTERFXManager.h"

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

void AFTERFX::setTexture(u32 slot, const ResourceID& id) {
    ZOK_ASSERT_MSG(slot < TextureCount, "after-effect texture slot %u", slot);
    if (slot < TextureCount)
        m_textures[slot] = id;
}

void AFX_Group::destroy() {
    for (AFTERFX* fx : m_list)
        delete fx;
    m_list.clear();
}

void AFTERFXManager::addFxPrimitive() {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return;
    for (AFX_Group* g : m_groups) {
        // With z 2, start offset -10 and end offset 10, the start is queued at depth 0 and the
        // group at 20.
        if (g->m_hasStart)
            gfx->addPrimitiveInZList(g, GFX_ITF_AFTERFX_START, nullptr, 5.f * g->m_z + g->m_startOffset, 0,
                                     ObjectRef::InvalidRef);
        gfx->addPrimitiveInZList(g, GFX_ITF_AFTERFX_GROUP, nullptr, 5.f * g->m_z + g->m_endOffset, 0,
                                 ObjectRef::InvalidRef);
    }
}

void AFTERFXManager::deleteAll() {
    for (AFX_Group* g : m_groups)
        delete g;
    m_groups.clear();
}

} // namespace ZOK
