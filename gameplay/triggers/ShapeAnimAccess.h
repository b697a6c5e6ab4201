#pragma once
// What the shape-following components read of the actor's animation: the
// loaded flag, the current world points of a named polyline, the first
// current point of a named polyline and the patch box. By default it asks
// the actor's AnimLightComponent; a test or a game component may put its
// own source in its place.
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "engine/display/AnimLightComponent.h"

namespace ZOK {

class ShapeAnimAccess {
public:
    virtual ~ShapeAnimAccess() {}
    // There is an animation to read at all.
    virtual bool exists() const { return m_animLight != nullptr; }
    virtual bool isLoaded() const { return m_animLight && m_animLight->isLoaded(); }
    // The current world points of the named polyline and their count, or
    // null with count 0.
    virtual const Vec2d* getPolylinePoints(const StringID& name, u32& count) const {
        count = 0;
        return m_animLight ? m_animLight->getCurrentPolylinePointBuffer(name, &count) : nullptr;
    }
    virtual const Vec2d* getFirstPolylinePoint(const StringID& name) const {
        return m_animLight ? m_animLight->getCurrentFirstPolylinePoint(name) : nullptr;
    }
    virtual AABB getPatchAABB() const { return m_animLight ? m_animLight->getPatchAABB() : AABB(); }

    void setAnimLight(AnimLightComponent* animLight) { m_animLight = animLight; }
    AnimLightComponent* getAnimLight() const { return m_animLight; }

private:
    AnimLightComponent* m_animLight = nullptr;
};

} // namespace ZOK
