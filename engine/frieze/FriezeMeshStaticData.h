#pragma once
// A frieze's static mesh: one vertex buffer of frieze-local vertices, one
// element per texture configuration drawn, the texture configuration of
// each element (in element order) and the local bounds of every indexed
// vertex (culling). Made by Frise::buildMesh_Static, released by
// Frise::clearMeshStaticData.
#include "core/container/SafeArray.h"
#include "core/math/AABBBuilder.h"
#include "core/memory/Memory.h"
#include "engine/adapters/GFXAdapterParts.h"

namespace ZOK {

class FriezeMeshStaticData {
public:
    ZOK_Mesh m_mesh;
    SafeArray<u32> m_elementTextureIndices;
    AABBBuilder m_aabb;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
