/*
 * Answers whether an attack may start or go on, by testing the character's phantom for contact
 * with the target. A hit in progress settles the answer before the target is read, so that case
 * needs neither a target nor a shape. Otherwise a missing target, physics world or shape means out
 * of range.
 */
#include "game/friends/nodes/Bor_BTDeciderTargetInRangeToAttack.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysWorld.h"
#include "game/friends/Bor_FriendFacts.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

void Bor_BTDeciderTargetInRangeToAttack_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTDecider_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_targetFact);
}

BTNode* Bor_BTDeciderTargetInRangeToAttack_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTDeciderTargetInRangeToAttack();
}

u32 Bor_BTDeciderTargetInRangeToAttack_Template::getNodeClassCRC() const {
    return Bor_BTDeciderTargetInRangeToAttack::GetClassCRCStatic();
}

// The phantom is looked up once here and reused by each decide.
void Bor_BTDeciderTargetInRangeToAttack::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTDecider::init(tree, tpl);
    if (Actor* actor = getActor())
        m_phantom = actor->GetComponent<PhantomComponent>();
}

// Without a phantom only a hit in progress could make decide answer true, so such an actor is
// rejected.
bool Bor_BTDeciderTargetInRangeToAttack::validate(Actor* actor) const {
    return BTDecider::validate(actor) && actor && actor->GetComponent<PhantomComponent>();
}

bool Bor_BTDeciderTargetInRangeToAttack::decide(float) {
    const Bor_BTDeciderTargetInRangeToAttack_Template* tpl =
        DynamicCast<Bor_BTDeciderTargetInRangeToAttack_Template>(m_template);
    Actor* actor = getActor();
    const Blackboard* facts = getBlackboard();
    if (!tpl || !actor || !facts)
        return false;
    // 1.
    if (facts->hasFact(StringID(friendfacts::HitInProgress)))
        return true;
    // 2.
    ObjectRef target;
    if (!facts->getFact<ObjectRef>(tpl->m_targetFact, target) || !target.isValid())
        return false;
    // 3.
    PhysWorld* world = PhysWorld::instance();
    // The phantom's current shape is fetched at each decision, so a change of shape counts from
    // the next one.
    const PhysShape* shape = m_phantom ? m_phantom->getCurrentShape() : nullptr;
    if (!world || !shape)
        return false;
    const Vec2d pos = m_phantom->getShapePosition();
    PhysContactsContainer contacts;
    // Start and end are the same point: this is an overlap test at the phantom's place, turned by
    // the actor's angle and limited to its depth.
    world->collidePhantoms(pos, pos, actor->getAngle(), shape, actor->getDepth(), PhantomFilter, contacts);
    // 4.
    for (const SCollidableContact& contact : contacts)
        if (contact.m_collidable == target || contact.m_owner == target)
            return true;
    // Contacts with other actors do not count, however many there are.
    return false;
}

} // namespace ZOK
