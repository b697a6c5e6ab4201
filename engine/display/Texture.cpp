#include "engine/display/Texture.h"

#include <cstring>

#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/UVAtlasManager.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

Texture::Texture(const Path& path)
    : Resource(path), m_pixels(nullptr), m_pixFormat(PixFormat(0)), m_mipCount(0), m_ratio(1.f), m_invDataWidth(0.f),
      m_invDataHeight(0.f), m_uvRatioV(1.f), m_atlas(nullptr) {
    std::memset(&m_colorObj, 0, sizeof(m_colorObj));
    std::memset(&m_alphaObj, 0, sizeof(m_alphaObj));
}

Texture::~Texture() { Texture::flushPhysicalData(); }

void Texture::postCreate() { createAtlasIfExist(); }

void Texture::createAtlasIfExist() {
    // Without the manager (tools, tests) the texture has no atlas.
    if (UVAtlasManager* atlases = UVAtlasManager::instance())
        m_atlas = atlases->getAtlas(getPath().getString());
}

void Texture::flushPhysicalData() {
    if (m_pixels) {
        // The graphics processor may still read the texels of frames queued
        // before: it is waited for first.
        if (GFXAdapter* gfx = GFXAdapter::instance()) {
            gfx->syncGPU();
            gfx->cleanupTexture(this);
        }
        // Without a renderer (or a renderer that keeps no texel memory) the
        // block goes straight back.
        if (m_pixels) {
            Memory::alignedFree(m_pixels);
            m_pixels = nullptr;
        }
    }
    std::memset(&m_colorObj, 0, sizeof(m_colorObj));
    std::memset(&m_alphaObj, 0, sizeof(m_alphaObj));
    m_mipCount = 0;
    m_size = Size();
    m_dataSize = Size();
    m_invDataWidth = 0.f;
    m_invDataHeight = 0.f;
}

bool Texture::tryLoadFile() {
    if (m_pixels)
        return true; // already loaded
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return false;
    String8 path = getPath().getString8();
    return gfx->loadTexture(this, path.cStr(), 0) != 0;
}

bool Texture::PrefetchTexture(const Path& path, PrefetchFactory::Params& params) {
    ResourceManager* manager = ResourceManager::instance();
    return manager && manager->PrefetchResource(path, params, ResourceType_Texture);
}

} // namespace ZOK
