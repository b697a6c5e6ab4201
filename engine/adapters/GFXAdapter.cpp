#include "engine/adapters/GFXAdapter.h"

#include "core/TemplateSingleton.h"

namespace ZOK {

GFXAdapter::GFXAdapter() : m_screenOrigin(0.f, 0.f), m_screenSize(0.f, 0.f), m_screenWidth(0), m_screenHeight(0) {
    TemplateSingleton<GFXAdapter>::setInstance(this);
}

GFXAdapter::~GFXAdapter() { TemplateSingleton<GFXAdapter>::clearInstance(this); }

GFXAdapter* GFXAdapter::getInstance() { return TemplateSingleton<GFXAdapter>::instance(); }

void GFXAdapter::setResolution(u32 width, u32 height) {
    m_screenWidth = width;
    m_screenHeight = height;
    m_screenOrigin = Vec2d(0.f, 0.f);
    m_screenSize = Vec2d(f32(width), f32(height));
}

} // namespace ZOK
