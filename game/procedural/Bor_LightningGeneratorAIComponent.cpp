#include "game/procedural/Bor_LightningGeneratorAIComponent.h"

#include <cmath>

#include "core/math/Angle.h"
#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"

namespace ZOK {

void Bor_LightningGeneratorAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TimedSpawnerAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_aimBone);
    serializer->Serialize(nullptr, m_cursorMinAngle);
    serializer->Serialize(nullptr, m_cursorMaxAngle);
    serializer->Serialize(nullptr, m_cursorInput);
    serializer->Serialize(nullptr, m_continuousAim);
}

ActorComponent* Bor_LightningGeneratorAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_LightningGeneratorAIComponent();
}

u32 Bor_LightningGeneratorAIComponent_Template::getComponentClassCRC() const {
    return Bor_LightningGeneratorAIComponent::GetClassCRCStatic();
}

void Bor_LightningGeneratorAIComponent::onBecomeActive() {
    TimedSpawnerAIComponent::onBecomeActive();
    m_aimed = false;
}

f32 Bor_LightningGeneratorAIComponent::computeOrientationCursor(const Actor* actor, const Vec2d& d) const {
    const Bor_LightningGeneratorAIComponent_Template* tpl = getGeneratorTemplate();
    if (!tpl || !actor)
        return 0.f;
    // 1. The facing F and its side S = (sin a, -cos a); a flipped actor
    // turns its bounds half a turn and its side the other way.
    f32 min = tpl->m_cursorMinAngle, max = tpl->m_cursorMaxAngle;
    const f32 a = actor->getAngle();
    const Vec2d facing(std::cos(a), std::sin(a));
    Vec2d side(std::sin(a), -std::cos(a));
    if (actor->isFlipped()) {
        min = canonizeAngle(min - MTH_PI);
        max = canonizeAngle(max - MTH_PI);
        side = Vec2d(-side.x, -side.y);
    }
    // 2. The side the aim is on.
    const f32 s = d.x * side.x + d.y * side.y >= 0.f ? 1.f : -1.f;
    // 3. The aim's angle from the facing, negative when the aim turns
    // counter-clockwise from it, times that sign. The two signs meet: off
    // the facing's line only the angle's size is left, whichever side the
    // aim is on, and the animations are drawn for that.
    f32 dot = facing.x * d.x + facing.y * d.y;
    dot = dot < -1.f ? -1.f : (dot > 1.f ? 1.f : dot);
    f32 theta = std::acos(dot);
    if (facing.x * d.y - facing.y * d.x >= 0.f)
        theta = -theta;
    theta *= s;
    // 4. Clamped onto the arc from min to max (the angle comes back as it
    // is, unwrapped), then 1 at min and 0 at max.
    const f32 range = max - min;
    if (range == 0.f)
        return 0.f;
    const f32 k = ClampAngle(Angle(theta), Angle(min), Angle(max)).ToRadians();
    return 1.f - (k - min) / range;
}

void Bor_LightningGeneratorAIComponent::bindSpawnee(Actor* spawned) {
    if (!spawned || !m_actor || spawned == m_actor)
        return;
    if (spawned->getParentBind() && spawned->getBoundParent() == m_actor)
        return;
    // Where it was spawned, carried along with the generator; held by it
    // even when the bind's path does not lead back to it.
    spawned->createParentBind(1, m_actor, ActorBind::Root, 0, 1, 1, 1);
    if (spawned->getParentBind() && spawned->getBoundParent() != m_actor)
        m_actor->getBindHandler().addChild(spawned);
}

void Bor_LightningGeneratorAIComponent::Update(f32 dt) {
    TimedSpawnerAIComponent::Update(dt);
    bindSpawnee(m_spawner.getLastSpawned());
    const Bor_LightningGeneratorAIComponent_Template* tpl = getGeneratorTemplate();
    if (!tpl || !m_actor || !m_animLightComponent)
        return;
    const ActorBindHandler& binds = m_actor->getBindHandler();
    if (binds.getChildCount() != 1)
        return;
    Actor* child = DynamicCast<Actor>(binds.getChildren()[0].getObject());
    if (!child || (m_aimed && !tpl->m_continuousAim))
        return;
    AnimatedComponent* childAnim = child->GetComponent<AnimatedComponent>();
    if (!childAnim)
        return;
    if (m_aimBoneIndex < 0)
        m_aimBoneIndex = m_animLightComponent->getBoneIndex(tpl->m_aimBone);
    if (m_aimBoneIndex < 0)
        return;
    Vec2d p1, p2;
    m_animLightComponent->getBonePos(u32(m_aimBoneIndex), p1, 0);
    childAnim->getBonePos(u32(m_aimBoneIndex), p2, 0);
    Vec2d d = p2 - p1;
    const f32 sq = d.x * d.x + d.y * d.y;
    d = sq > 1e-10f ? d * (1.f / std::sqrt(sq)) : Vec2d(0.f, 0.f);
    m_cursor = computeOrientationCursor(m_actor, d);
    const i32 input = childAnim->findInputIndex(tpl->m_cursorInput);
    if (input >= 0)
        childAnim->getInputs()[u32(input)].setFromF32(computeOrientationCursor(child, Vec2d(-d.x, -d.y)));
    m_aimed = true;
}

void Bor_LightningGeneratorAIComponent::updateAnimInput() {
    TimedSpawnerAIComponent::updateAnimInput();
    const Bor_LightningGeneratorAIComponent_Template* tpl = getGeneratorTemplate();
    if (!tpl || !tpl->m_cursorInput.isValid() || !m_animatedComponent)
        return;
    const i32 input = m_animatedComponent->findInputIndex(tpl->m_cursorInput);
    if (input >= 0)
        m_animatedComponent->getInputs()[u32(input)].setFromF32(m_cursor);
}

} // namespace ZOK
