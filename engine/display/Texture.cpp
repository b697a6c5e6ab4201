#include "engine/display/Texture.h"

namespace ZOK {

Texture::Texture(const Path& path)
    : Resource(path), m_platformData(nullptr), m_width(0), m_height(0), m_invWidth(0.f), m_invHeight(0.f), m_ratio(1.f),
      m_atlas(nullptr) {}

Texture::~Texture() { flushPhysicalData(); }

void Texture::postCreate() {}

void Texture::flushPhysicalData() {
    m_platformData = nullptr;
    m_width = 0;
    m_height = 0;
    m_invWidth = 0.f;
    m_invHeight = 0.f;
}

bool Texture::tryLoadFile() { return false; }

} // namespace ZOK
