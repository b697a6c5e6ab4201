#include "engine/display/FontResource.h"

#include "engine/display/Font.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

FontResource::FontResource(const Path& path) : Resource(path), m_font(nullptr) {}

FontResource::~FontResource() { flushPhysicalData(); }

void FontResource::flushPhysicalData() {
    if (m_ownsFont)
        delete m_font;
    m_font = nullptr;
    m_ownsFont = false;
}

void FontResource::setFont(Font* font) {
    flushPhysicalData();
    m_font = font;
}

bool FontResource::tryLoadFile() {
    flushPhysicalData();
    Font* font = new (MemoryId::mId_Resource) Font();
    if (!font) {
        m_loadError = "no memory for the font";
        return false;
    }
    const String8 path = getPath().getString8();
    const char* cause = nullptr;
    if (!font->init(path.cStr(), &cause)) {
        // The failure is the load's: the resource does not count as loaded.
        delete font;
        m_loadError = cause ? cause : "font file does not read";
        return false;
    }
    m_loadError = "";
    m_font = font;
    m_ownsFont = true;
    if (ResourceManager* manager = ResourceManager::instance())
        manager->addResourceAsLoaded(this);
    return true;
}

bool FontResource::PrefetchFont(const Path& path, PrefetchFactory::Params& params) {
    ResourceManager* manager = ResourceManager::instance();
    return manager && manager->PrefetchResource(path, params, ResourceType_Font);
}

} // namespace ZOK
