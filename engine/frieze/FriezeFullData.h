#pragma once
// What a frieze keeps beside its meshes when it has collision or moves: the
// world bounds of its meshes (moving friezes), its dynamic transform, the
// frieze-local points of its collision polylines and the polylines
// themselves. Made by the build on demand, given back when not needed.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/math/AABB.h"
#include "core/math/AABBBuilder.h"
#include "core/math/Matrix44.h"
#include "core/memory/Memory.h"
#include "engine/physics/PolyPointList.h"

namespace ZOK {

class PolyLine;

class FriezeFullData {
public:
    FriezeFullData();

    AABB m_staticAABB;  // world bounds of a moving frieze's static mesh
    AABB m_animAABB;    // of its animated mesh
    AABB m_overlayAABB; // of its overlay mesh
    GMatrix44 m_dynamicTransform;
    Vector<PolyPointList> m_collisionPointLists; // frieze-local points of each collision polyline
    SafeArray<PolyLine*> m_staticCollisions;     // every frieze's collision polylines
    SafeArray<PolyLine*> m_dynamicCollisions;    // a moving frieze's moved twins
    AABBBuilder m_collisionAABB;                 // collision points, frieze-local

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
