/*
 * Turns the left screen edge into a speed target for a trajectory follower. Each update first lets
 * the base follower move, then finds the edge's world x at the actor's depth and sets the runtime
 * speed to the template's speed or to 0.
 */
#include "game/doors/Bor_ScreenSideTrajectoryFollowerComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/adapters/GFXAdapter.h"

namespace ZOK {

void Bor_ScreenSideTrajectoryFollowerComponent_Template::SerializeImpl(CSerializerObject* serializer,
                                                                       ESerializeFlags flags) {
    TrajectoryFollowerComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_screenSideOffset);
}

ActorComponent* Bor_ScreenSideTrajectoryFollowerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ScreenSideTrajectoryFollowerComponent();
}

u32 Bor_ScreenSideTrajectoryFollowerComponent_Template::getComponentClassCRC() const {
    return Bor_ScreenSideTrajectoryFollowerComponent::GetClassCRCStatic();
}

bool Bor_ScreenSideTrajectoryFollowerComponent::leftEdgeX(f32& x) const {
    // With a perspective view the edge's world x depends on depth, so the actor is projected
    // first, and its screen y and depth are kept while x becomes 0. On false, x is left untouched.
    const GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || !m_actor)
        return false;
    Vec3d screen;
    gfx->compute3DTo2D(m_actor->getPos(), screen);
    screen.x = 0.f;
    Vec3d world;
    gfx->compute2DTo3D(screen, world);
    x = world.x;
    return true;
}

void Bor_ScreenSideTrajectoryFollowerComponent::Update(f32 dt) {
    // 1.
    TrajectoryFollowerComponent::Update(dt);
    const auto* tpl = DynamicCast<Bor_ScreenSideTrajectoryFollowerComponent_Template>(getTemplate());
    f32 edge = 0.f;
    // 2. Without a renderer there is no screen to be pushed by.
    if (!tpl || !m_actor || !leftEdgeX(edge))
        return;
    // 3. and 4.
    const f32 target = edge + tpl->m_screenSideOffset;
    // With the edge at 10 and an offset of 1, an actor at 10.5 gets the full speed and one at 12
    // gets 0.
    setRuntimeSpeed(target - m_actor->getPos().x >= 0.f ? tpl->m_speed : 0.f, 0);
}

} // namespace ZOK
