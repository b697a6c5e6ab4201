/*
 * Adds a facing step to the idle action. update asks decide, runs the base update, then either
 * waits for a running turn or lets lookAtTarget compare the actor's facing with the target's side.
 * lookAtTarget does not flip the actor but sets m_turning; updateAnimInput passes that to the
 * animation, and a later update does the flip.
 */
#include "gameplay/ai/BTActionStayIdleLookAt.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "gameplay/ai/BTActionWalkToTarget.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void BTActionStayIdleLookAt_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base fields come first in the record, so this call has to stay ahead of the two below.
    BTActionStayIdle_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_targetActorFact);
    serializer->Serialize(nullptr, m_targetPosFact);
}

BTNode* BTActionStayIdleLookAt_Template::createBTNode() const {
    return new (MemoryId::mId_System) BTActionStayIdleLookAt();
}

u32 BTActionStayIdleLookAt_Template::getNodeClassCRC() const { return BTActionStayIdleLookAt::GetClassCRCStatic(); }

bool BTActionStayIdleLookAt::validate(Actor* actor) const {
    const BTActionStayIdleLookAt_Template* tpl = DynamicCast<BTActionStayIdleLookAt_Template>(m_template);
    // One valid fact id is enough; with both, the actor fact is tried first.
    return BTActionStayIdle::validate(actor) && tpl &&
           (tpl->m_targetActorFact.isValid() || tpl->m_targetPosFact.isValid());
}

void BTActionStayIdleLookAt::onActivate() {
    BTActionStayIdle::onActivate();
    // Drops a turn left over from an earlier activation, which would otherwise flip the actor
    // without a new look at the target.
    m_turning = 0;
}

bool BTActionStayIdleLookAt::update(float dt) {
    if (!decide(dt))
        return false;
    BTActionStayIdle::update(dt);
    Actor* actor = getActor();
    if (m_turning) {
        // Reached at the earliest one update after the turn began, because lookAtTarget runs in
        // the other branch. Without an animation component there is nothing to wait for and the
        // flip comes at once.
        if (!m_animComponent || m_animComponent->isSubAnimFinished()) {
            m_turning = 0;
            if (actor)
                actor->setFlipped(actor->isFlipped() ? 0 : 1);
        }
    } else {
        // Not called during a turn, so a target that changes sides meanwhile is answered with a
        // second turn afterwards.
        lookAtTarget();
    }
    return true;
}

void BTActionStayIdleLookAt::lookAtTarget() {
    const BTActionStayIdleLookAt_Template* tpl = DynamicCast<BTActionStayIdleLookAt_Template>(m_template);
    const Blackboard* facts = getBlackboard();
    Actor* actor = getActor();
    if (!tpl || !facts || !actor)
        return;
    Vec2d target(0.f, 0.f);
    ObjectRef ref;
    Pickable* pickable = nullptr;
    if (tpl->m_targetActorFact.isValid() && facts->getFact(tpl->m_targetActorFact, ref))
        pickable = DynamicCast<Pickable>(ref.getObject());
    // An actor fact that is absent, or whose object is not a Pickable, falls through to the
    // position fact.
    if (pickable) {
        target = pickable->get2DPos();
    } else if (tpl->m_targetPosFact.isValid()) {
        if (!facts->getFact(tpl->m_targetPosFact, target))
            return; // no look while the position is absent
    }
    const Vec2d g = m_mover ? m_mover->getCurrentGravityDir() : Vec2d(0.f, -1.f);
    const Vec2d refDir(-g.y, g.x);
    // With gravity (0, -1), refDir is (1, 0): an actor at x 3 and a target at x 1 give -2, so
    // flipped is wanted. A target straight above or below gives 0 and wants unflipped.
    const int wantFlipped = refDir.dot(target - actor->get2DPos()) < 0.f ? 1 : 0;
    if ((actor->isFlipped() != 0) != (wantFlipped != 0))
        m_turning = 1;
}

void BTActionStayIdleLookAt::updateAnimInput() {
    AnimatedComponent* animated = DynamicCast<AnimatedComponent>(m_animComponent);
    if (!animated)
        return;
    // Uses the same input id as the walk action. A negative index means the input was not found,
    // and nothing is written.
    const i32 index = animated->findInputIndex(StringID(BTActionWalkToTarget::TurnInput));
    if (index >= 0)
        animated->getInputs()[u32(index)].setFromU32(u32(m_turning));
}

} // namespace ZOK
