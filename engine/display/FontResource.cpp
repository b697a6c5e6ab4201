#include "engine/display/FontResource.h"

namespace ZOK {

FontResource::FontResource(const Path& path) : Resource(path), m_font(nullptr) {}

FontResource::~FontResource() { flushPhysicalData(); }

// The font object comes with its reader; until then there is none to free.
void FontResource::flushPhysicalData() { m_font = nullptr; }

bool FontResource::tryLoadFile() { return false; }

} // namespace ZOK
