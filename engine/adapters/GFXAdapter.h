#pragma once
// Base of the graphics adapter. Only the screen geometry is held so far: the
// resolution in pixels and the screen rectangle of the 2D pass (origin and
// size), against which the scenes test their 2D actors. The constructor
// publishes the single instance (TemplateSingleton<GFXAdapter>) and the
// destructor withdraws it.
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class GFXAdapter {
public:
    GFXAdapter();
    virtual ~GFXAdapter();

    GFXAdapter(const GFXAdapter&) = delete;
    GFXAdapter& operator=(const GFXAdapter&) = delete;

    // The published instance, or null.
    static GFXAdapter* getInstance();

    // Stores both sizes; the screen origin becomes (0, 0) and the screen
    // size (width, height) as floats.
    void setResolution(u32 width, u32 height);
    u32 getScreenWidth() const { return m_screenWidth; }
    u32 getScreenHeight() const { return m_screenHeight; }

    const Vec2d& getScreenOrigin() const { return m_screenOrigin; }
    const Vec2d& getScreenSize() const { return m_screenSize; }
    // The 2D pass's screen rectangle: min = origin, max = origin + size.
    AABB getScreenAABB() const { return AABB(m_screenOrigin, m_screenOrigin + m_screenSize); }

protected:
    Vec2d m_screenOrigin;   // (0, 0)
    Vec2d m_screenSize;     // (width, height) as floats
    u32 m_screenWidth;      // pixels
    u32 m_screenHeight;     // pixels
};

} // namespace ZOK
