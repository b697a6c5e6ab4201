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
    delete m_pendingFont.exchange(nullptr, std::memory_order_acq_rel);
}

void FontResource::setFont(Font* font) {
    flushPhysicalData();
    m_font = font;
}

void FontResource::installFont(Font* font) {
    if (m_ownsFont)
        delete m_font;
    m_font = font;
    m_ownsFont = true;
}

void FontResource::processFromMainThread() {
    if (Font* font = m_pendingFont.exchange(nullptr, std::memory_order_acq_rel))
        installFont(font);
}

bool FontResource::tryLoadFile() {
    Font* font = new (MemoryId::mId_Resource) Font();
    if (!font) {
        m_loadError = "no memory for the font";
        return false;
    }
    const String8 path = getPath().getString8();
    const char* cause = nullptr;
    if (!font->init(path.cStr(), &cause)) {
        // The failure is the load's: the resource does not count as loaded,
        // and the font drawn until now (if any) stays.
        delete font;
        m_loadError = cause ? cause : "font file does not read";
        return false;
    }
    m_loadError = "";
    ResourceManager* manager = ResourceManager::instance();
    // Off the main thread the font waits for the main thread's swap; a
    // font read twice before it keeps the later one.
    if (manager && ResourceManager::m_localThreadId.getValue() != 0)
        delete m_pendingFont.exchange(font, std::memory_order_acq_rel);
    else
        installFont(font);
    if (manager)
        manager->addResourceAsLoaded(this);
    return true;
}

bool FontResource::PrefetchFont(const Path& path, PrefetchFactory::Params& params) {
    ResourceManager* manager = ResourceManager::instance();
    return manager && manager->PrefetchResource(path, params, ResourceType_Font);
}

} // namespace ZOK
