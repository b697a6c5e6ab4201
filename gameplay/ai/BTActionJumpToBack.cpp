/*
 * Moves the actor along a scripted arc into another depth layer. init caches the components,
 * onActivate records the start position and turns the controller's physics off, and update places
 * the actor from that start and the elapsed time. onDeactivate completes an interrupted depth
 * change and turns the physics back on, so the two calls must stay paired.
 */
#include "gameplay/ai/BTActionJumpToBack.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void BTActionJumpToBack_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_anim);
    serializer->Serialize(nullptr, m_duration);
    serializer->Serialize(nullptr, m_depthOffset);
    serializer->Serialize(nullptr, m_height);
}

BTNode* BTActionJumpToBack_Template::createBTNode() const { return new (MemoryId::mId_System) BTActionJumpToBack(); }

u32 BTActionJumpToBack_Template::getNodeClassCRC() const { return BTActionJumpToBack::GetClassCRCStatic(); }

void BTActionJumpToBack::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    Actor* actor = getActor();
    m_mover = actor ? actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    m_animComponent = actor ? actor->GetComponent<AnimLightComponent>() : nullptr;
    m_controller = actor ? actor->GetComponent<GroundAIControllerComponent>() : nullptr;
}

// The mover is not required here: it merely has its speed cleared, and onActivate tests it for
// null.
bool BTActionJumpToBack::validate(Actor*) const {
    const BTActionJumpToBack_Template* tpl = DynamicCast<BTActionJumpToBack_Template>(m_template);
    return tpl && m_animComponent && m_controller && tpl->m_anim.isValid();
}

void BTActionJumpToBack::onActivate() {
    const BTActionJumpToBack_Template* tpl = DynamicCast<BTActionJumpToBack_Template>(m_template);
    Actor* actor = getActor();
    m_timer = 0.f;
    // Later positions are computed from this point rather than from the current one, so per-frame
    // errors do not add up.
    m_startPos = actor ? actor->getPos() : Vec3d(0.f, 0.f, 0.f);
    if (m_mover)
        m_mover->setSpeed(Vec2d(0.f, 0.f));
    // Otherwise the controller's physics could compete with the positions that update sets.
    if (m_controller)
        m_controller->m_disablePhysics = 1;
    if (tpl && m_animComponent && tpl->m_anim.isValid())
        m_animComponent->setAnim(tpl->m_anim, 0xFFFFFFFFu);
}

bool BTActionJumpToBack::update(float dt) {
    const BTActionJumpToBack_Template* tpl = DynamicCast<BTActionJumpToBack_Template>(m_template);
    Actor* actor = getActor();
    if (!tpl || !actor)
        return false;
    // Clamped to the duration, so a long frame cannot overshoot: at 0.9 of 1 s, a step of 0.3
    // gives 1, not 1.2.
    m_timer = m_timer + dt < tpl->m_duration ? m_timer + dt : tpl->m_duration;
    Vec3d p = m_startPos;
    if (m_timer != 0.f && tpl->m_duration != 0.f) {
        const float u = m_timer / tpl->m_duration;
        // With a duration of 1, height 2 and depth offset 0.1, a timer of 0.5 gives u = 0.5: y is
        // 2 above the start and z has moved by 0.05. At u = 1 the sine is back to about zero.
        p.y += std::sin(3.14159265358979f * u) * tpl->m_height;
        p.z += u * tpl->m_depthOffset;
    } else if (m_timer == 0.f) {
        p.z += tpl->m_depthOffset; // a zero duration lands at once
    }
    actor->setPos(p);
    // The clamp makes the timer equal the duration at the end, which turns this false and finishes
    // the action.
    return m_timer < tpl->m_duration;
}

void BTActionJumpToBack::onDeactivate() {
    const BTActionJumpToBack_Template* tpl = DynamicCast<BTActionJumpToBack_Template>(m_template);
    Actor* actor = getActor();
    // A timer below the duration means the jump was interrupted. The depth change is completed
    // here so that the actor is not left between two layers.
    if (tpl && actor && m_timer < tpl->m_duration) {
        Vec3d p = m_startPos;
        p.z += tpl->m_depthOffset;
        actor->setPos(p);
    }
    if (m_controller)
        m_controller->m_disablePhysics = 0;
}

} // namespace ZOK
