#pragma once
// A frieze's static mesh: one vertex buffer of frieze-local vertices, one
// element per texture configuration drawn, the texture configuration of
// each element (in element order) and the local bounds of every indexed
// vertex (culling). Made by Frise::buildMesh_Static, released by
// Frise::clearMeshStaticData.
#include "core/container/SafeArray.h"
#include "core/math/AABBBuilder.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "engine/adapters/GFXAdapterParts.h"

namespace ZOK {

class FriezeMeshStaticData {
public:
    ZOK_Mesh m_mesh;
    SafeArray<u32> m_elementTextureIndices;
    AABBBuilder m_aabb;

    // A plug-in's displacement of the second element (FriezePlugin.h): the
    // vertices it moves with their rest positions, taken when it first
    // moves, the lift at a full value and the value the buffer holds.
    SafeArray<u16> m_displacedVertices;
    SafeArray<Vec3d> m_restPositions;
    SafeArray<f32> m_displacementWeights;
    f32 m_displacementLift = 0.f;
    f32 m_appliedDisplacement = 0.f;
    bool m_displacementReady = false;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
