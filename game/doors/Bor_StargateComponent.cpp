/*
 * Arms a gate on a trigger, tests its animated outline against player phantoms and tells the
 * player it finds where and how fast to travel. Two flags steer it: one lets Update work, the
 * other stops it, and nothing here clears either. Within an update the area has to be rebuilt
 * before it is tested, because the outline follows the animation.
 */
#include "game/doors/Bor_StargateComponent.h"

#include <cmath>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysWorld.h"
#include "game/events/Bor_StargateEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

// The order of these calls is the stored layout, as no names are given.
void Bor_StargateComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_speed);
    serializer->Serialize(nullptr, m_startBone);
    serializer->Serialize(nullptr, m_areaPolyline);
}

ActorComponent* Bor_StargateComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_StargateComponent();
}

u32 Bor_StargateComponent_Template::getComponentClassCRC() const { return Bor_StargateComponent::GetClassCRCStatic(); }

void Bor_StargateComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_anim = m_actor->GetComponent<AnimLightComponent>();
    // These are the two events that onEvent tells apart: the first arms the gate, the second
    // retires it.
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventTriggerStargate::GetClassCRCStatic(), this);
}

void Bor_StargateComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    // Whatever its activated flag, a trigger arms the gate.
    if (DynamicCast<EventTrigger>(event))
        m_armed = 1;
    else if (DynamicCast<Bor_EventTriggerStargate>(event))
        m_used = 1;
}

void Bor_StargateComponent::Update(f32) {
    // The used flag wins over the armed one, so a later trigger cannot bring a used gate back.
    if (m_used || !m_armed)
        return;
    updateTeleportArea();
    checkUse();
}

// Clearing comes before the early returns, so a frame without an outline leaves no area of an
// earlier frame for checkUse to test.
void Bor_StargateComponent::updateTeleportArea() {
    const Bor_StargateComponent_Template* tpl = getGateTemplate();
    // 1.
    m_area.clear();
    // 2.
    if (!m_anim || !m_actor || !tpl)
        return;
    u32 count = 0;
    const Vec2d* points = m_anim->getCurrentPolylinePointBuffer(tpl->m_areaPolyline, &count);
    if (!points || count == 0)
        return;
    // 3. The area holds 64 points: a longer outline gives its first 64.
    if (count > MaxAreaPoints)
        count = MaxAreaPoints;
    // The points are moved into the gate's frame by projecting them on its rotated axes. With the
    // gate at (10, 5) turned by 90 degrees, x is (0, 1) and y is (-1, 0), so the point (10, 7)
    // becomes (2, 0).
    const Vec2d at = m_actor->get2DPos();
    const Vec2d x(std::cos(m_actor->getAngle()), std::sin(m_actor->getAngle()));
    const Vec2d y(-x.y, x.x);
    const bool flipped = m_actor->isFlipped() != 0;
    Vec2d local[MaxAreaPoints];
    for (u32 i = 0; i < count; ++i) {
        // Mirroring turns the winding of an outline around; reading a flipped gate's points from
        // last to first restores it.
        const Vec2d p = points[flipped ? count - 1 - i : i] - at;
        local[i] = Vec2d(p.dot(x), p.dot(y));
    }
    // 4.
    m_area.setPoints(local, count);
}

void Bor_StargateComponent::checkUse() {
    if (!m_area.isValid() || !m_actor)
        return;
    const PhysWorld* world = PhysWorld::exists() ? PhysWorld::instance() : nullptr;
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!world || !game)
        return;
    // 1.
    PhysContactsContainer contacts;
    const Vec2d at = m_actor->get2DPos();
    // The area is in the gate's frame, so the query needs the gate's position and angle as well;
    // both positions passed are the same one.
    world->collidePhantoms(at, at, m_actor->getAngle(), &m_area, m_actor->getDepth(), PhantomFilter, contacts);
    // 2.
    for (u32 i = 0; i < contacts.size(); ++i) {
        const ObjectRef owner = contacts[i].m_owner;
        // The gate's own phantom, owners that no longer resolve to an actor and actors that are
        // not players are passed over.
        if (owner == m_actor->getRef() || !AIUtils::getActor(owner) || !game->isPlayerActor(owner))
            continue;
        useDoor(owner);
        return;
    }
}

// Sending does not mark the gate as used. Until the answering event reaches onEvent, later updates
// may send the event again, and m_usesSent counts each one.
void Bor_StargateComponent::useDoor(ObjectRef player) {
    const Bor_StargateComponent_Template* tpl = getGateTemplate();
    // 1.
    Actor* actor = AIUtils::getActor(player);
    if (!actor || !tpl || !m_actor)
        return;
    // 2.
    Vec3d start = m_actor->getPos();
    // An unset or unknown bone, or one whose position cannot be read, leaves the start at the
    // gate's own position. A bone gives only x and y, so the depth is the gate's.
    if (m_anim && tpl->m_startBone.isValid()) {
        const i32 bone = m_anim->getBoneIndex(tpl->m_startBone);
        Vec2d at;
        if (bone >= 0 && m_anim->getBonePos(u32(bone), at, 0))
            start = Vec3d(at.x, at.y, m_actor->getDepth());
    }
    // 3.
    Bor_EventTriggerStargate use(m_actor->getRef(), start, tpl->m_speed);
    actor->onEvent(&use);
    ++m_usesSent;
}

} // namespace ZOK
