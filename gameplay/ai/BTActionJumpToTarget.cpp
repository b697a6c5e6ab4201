/*
 * Drives the ground controller's jump towards a target read from the blackboard. decide asks for a
 * held target that is far enough away, onActivate starts the animation and records the first
 * target, and update sends the current target to the controller on each call. m_lastTarget carries
 * the target from one call to the next, so that arrival is judged against the point the actor was
 * last sent to.
 */
#include "gameplay/ai/BTActionJumpToTarget.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/ai/GroundAIControllerComponent.h"

namespace ZOK {

void BTActionJumpToTarget_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_anim);
    serializer->Serialize(nullptr, m_targetActorFact);
    serializer->Serialize(nullptr, m_targetPosFact);
}

BTNode* BTActionJumpToTarget_Template::createBTNode() const {
    return new (MemoryId::mId_System) BTActionJumpToTarget();
}

u32 BTActionJumpToTarget_Template::getNodeClassCRC() const { return BTActionJumpToTarget::GetClassCRCStatic(); }

void BTActionJumpToTarget::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    Actor* actor = getActor();
    m_controller = actor ? actor->GetComponent<GroundAIControllerComponent>() : nullptr;
}

bool BTActionJumpToTarget::validate(Actor*) const {
    const BTActionJumpToTarget_Template* tpl = DynamicCast<BTActionJumpToTarget_Template>(m_template);
    // One of the two keys is enough; the controller is required because update does the jump
    // through it.
    return tpl && m_controller && (tpl->m_targetActorFact.isValid() || tpl->m_targetPosFact.isValid());
}

// Tells whether a configured fact is present, which getTarget's return value alone does not show.
// It does not check that an actor reference still resolves.
bool BTActionJumpToTarget::hasTargetFact() const {
    const BTActionJumpToTarget_Template* tpl = DynamicCast<BTActionJumpToTarget_Template>(m_template);
    const Blackboard* facts = getBlackboard();
    return tpl && facts &&
           ((tpl->m_targetActorFact.isValid() && facts->hasFact(tpl->m_targetActorFact)) ||
            (tpl->m_targetPosFact.isValid() && facts->hasFact(tpl->m_targetPosFact)));
}

Vec3d BTActionJumpToTarget::getTarget() const {
    const BTActionJumpToTarget_Template* tpl = DynamicCast<BTActionJumpToTarget_Template>(m_template);
    const Blackboard* facts = getBlackboard();
    Actor* self = getActor();
    if (!tpl || !facts || !self)
        return Vec3d(0.f, 0.f, 0.f);
    ObjectRef ref;
    // The actor fact has priority. When it is absent or its reference does not resolve, control
    // falls through to the position fact.
    if (tpl->m_targetActorFact.isValid() && facts->getFact(tpl->m_targetActorFact, ref) && ref.isValid())
        if (Actor* target = AIUtils::getActor(ref))
            return target->getPos();
    if (tpl->m_targetPosFact.isValid()) {
        Vec2d pos(0.f, 0.f);
        facts->getFact(tpl->m_targetPosFact, pos);
        // The fact holds two coordinates, so the actor's own depth fills in z and the jump stays
        // in its layer.
        return Vec3d(pos.x, pos.y, self->getDepth());
    }
    // The zero vector stands for no target; update tests for it and finishes.
    return Vec3d(0.f, 0.f, 0.f);
}

bool BTActionJumpToTarget::decide(float) {
    Actor* self = getActor();
    // The fact test must come first: without a target, getTarget gives the origin, whose distance
    // could wrongly start a jump.
    if (!hasTargetFact() || !self)
        return false;
    // Compares squared lengths, so 0.01 stands for a distance of 0.1: a target 0.3 away gives 0.09
    // and passes, one 0.05 away gives 0.0025 and does not.
    return (getTarget() - self->getPos()).sqrnorm() > 0.01f;
}

void BTActionJumpToTarget::onActivate() {
    const BTActionJumpToTarget_Template* tpl = DynamicCast<BTActionJumpToTarget_Template>(m_template);
    Actor* self = getActor();
    if (tpl && self && tpl->m_anim.isValid())
        if (AnimLightComponent* anim = self->GetComponent<AnimLightComponent>()) {
            anim->setAnim(tpl->m_anim, 0xFFFFFFFFu);
            // The component found may be a plain AnimLightComponent, which has no tree to reset.
            if (AnimatedComponent* animated = DynamicCast<AnimatedComponent>(anim))
                animated->resetTree();
        }
    // Seeds the comparison in the first update, which would otherwise use a target left from an
    // earlier activation.
    m_lastTarget = getTarget();
}

bool BTActionJumpToTarget::update(float) {
    Actor* self = getActor();
    const Vec3d target = getTarget();
    if (!self || !m_controller || (target.x == 0.f && target.y == 0.f && target.z == 0.f))
        return false;
    const Vec3d at = self->getPos();
    // Tested before m_lastTarget is overwritten. For a moving target, comparing with the new
    // position would miss that the actor reached the previous one.
    const bool arrived = std::fabs(at.x - m_lastTarget.x) <= 0.00001f && std::fabs(at.y - m_lastTarget.y) <= 0.00001f &&
                         std::fabs(at.z - m_lastTarget.z) <= 0.00001f;
    m_controller->jumpToTarget(target);
    m_lastTarget = target;
    // True keeps the action running, hence the negation.
    return !arrived;
}

} // namespace ZOK
