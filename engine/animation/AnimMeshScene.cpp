#include "engine/animation/AnimMeshScene.h"

namespace ZOK {

void AnimDraw::Draw(AnimMeshScene* scene) {}

} // namespace ZOK
