#pragma once
// A frieze's animated mesh: the static mesh's three fields over one vertex
// buffer of 64-byte swaying vertices (still vertices first). Made by
// Frise::buildMesh_Anim, released by Frise::clearMeshAnimData.
#include "core/container/SafeArray.h"
#include "core/math/AABBBuilder.h"
#include "core/memory/Memory.h"
#include "engine/adapters/GFXAdapterParts.h"

namespace ZOK {

class FriezeMeshAnimData {
public:
    ZOK_Mesh m_mesh;
    SafeArray<u32> m_elementTextureIndices;
    AABBBuilder m_aabb;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
