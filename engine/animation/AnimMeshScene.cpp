#include "engine/animation/AnimMeshScene.h"

namespace ZOK {

void AnimDraw::Draw(AnimMeshScene* scene) {}

} // namespace ZOK

namespace ZOK {

AnimMeshScene* AnimMeshScene::AllocNewMesh(u32 kind, ZOK_IndexBuffer* indexBuffer, u32 flags) {
    AnimMeshScene* scene = new (MemoryId::mId_Frieze) AnimMeshScene();
    scene->m_kind = kind;
    scene->m_indexBuffer = indexBuffer;
    scene->m_flags = flags;
    return scene;
}

} // namespace ZOK
