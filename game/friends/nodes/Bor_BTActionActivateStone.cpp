/*
 * Takes a friend through its turn at a stone with two latches. Activation asks the stone, turns
 * the friend, freezes it and starts the first animation; onEvent then notes the finished event
 * and, only after it, the end marker; update acts on the second latch by switching the animation.
 * The freeze is set on activation and released on deactivation, so the two calls have to stay
 * paired.
 */
#include "game/friends/nodes/Bor_BTActionActivateStone.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/friends/Bor_FriendFacts.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

void Bor_BTActionActivateStone_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_activateAnim);
    serializer->Serialize(nullptr, m_activateEndAnim);
}

BTNode* Bor_BTActionActivateStone_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTActionActivateStone();
}

u32 Bor_BTActionActivateStone_Template::getNodeClassCRC() const {
    return Bor_BTActionActivateStone::GetClassCRCStatic();
}

const Bor_BTActionActivateStone_Template* Bor_BTActionActivateStone::getStoneTemplate() const {
    return DynamicCast<Bor_BTActionActivateStone_Template>(m_template);
}

void Bor_BTActionActivateStone::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    Actor* actor = getActor();
    m_animComponent = actor ? actor->GetComponent<AnimatedComponent>() : nullptr;
    // The listener is the tree, not this node; the event gets here through the node's onEvent.
    if (actor && tree)
        actor->registerEvent(Bor_EventStoneActivationFinished::GetClassCRCStatic(), tree);
}

bool Bor_BTActionActivateStone::validate(Actor* actor) const {
    const Bor_BTActionActivateStone_Template* t = getStoneTemplate();
    return actor && actor->GetComponent<AnimatedComponent>() && t && t->m_activateAnim.isValid();
}

// Tests only that the fact exists. Its value is read in onActivate, so a reference that resolves
// to no actor still starts the node: no stone is asked, but the friend freezes and the animation
// plays.
bool Bor_BTActionActivateStone::decide(float) {
    const Blackboard* facts = getBlackboard();
    return facts && facts->hasFact(StringID(friendfacts::StoneToActivate));
}

void Bor_BTActionActivateStone::face(const Actor& target) {
    Actor* actor = getActor();
    const Vec2d look = AIUtils::getLookDir(actor->getAngle(), actor->isFlipped());
    // A negative dot product means behind: with a look direction of (1, 0), an offset of (-3, 1)
    // gives -3 and flips, while (0, 2) gives 0 and keeps the facing. The actor is not tested for
    // null here; onActivate has done that before calling.
    if (look.dot(target.get2DPos() - actor->get2DPos()) < 0.f)
        actor->setFlipped(actor->isFlipped() ? 0 : 1);
}

void Bor_BTActionActivateStone::setFrozen(bool frozen) {
    Actor* actor = getActor();
    if (!actor)
        return;
    // Either component may be absent. The flags are written outright, not counted, so a single
    // release undoes any number of freezes.
    if (GroundAIControllerComponent* legs = actor->GetComponent<GroundAIControllerComponent>())
        legs->m_disablePhysics = frozen ? 1 : 0;
    if (PhantomComponent* body = actor->GetComponent<PhantomComponent>())
        body->setDisabled(frozen ? 1 : 0);
}

void Bor_BTActionActivateStone::onActivate() {
    Actor* actor = getActor();
    Blackboard* facts = getBlackboard();
    const Bor_BTActionActivateStone_Template* t = getStoneTemplate();
    if (!actor || !facts || !t)
        return;
    // 1. The stone asked, then faced.
    m_stone = ObjectRef();
    // The member is emptied before the read, so a failed read cannot leave the stone of an earlier
    // activation in place.
    facts->getFact<ObjectRef>(StringID(friendfacts::StoneToActivate), m_stone);
    if (Actor* stone = m_stone.isValid() ? AIUtils::getActor(m_stone) : nullptr) {
        Bor_EventActivateStone ask;
        ask.setSender(actor->getRef());
        ask.m_stone = m_stone;
        ask.m_answered = 0;
        stone->onEvent(&ask);
        face(*stone);
    }
    // 2. Then the sequence.
    m_sequence = ObjectRef();
    facts->getFact<ObjectRef>(StringID(friendfacts::ActivationSequence), m_sequence);
    if (Actor* sequence = m_sequence.isValid() ? AIUtils::getActor(m_sequence) : nullptr)
        face(*sequence);
    // 3.
    setFrozen(true);
    // 4.
    if (m_animComponent)
        m_animComponent->setAnim(t->m_activateAnim, 0xFFFFFFFFu);
    // Both latches start over with each activation; a leftover m_ending would make the first
    // update ask for the end animation at once.
    m_activationFinished = false;
    m_ending = false;
}

void Bor_BTActionActivateStone::onEvent(Event* event) {
    if (DynamicCast<Bor_EventStoneActivationFinished>(event)) {
        m_activationFinished = true;
    } else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        if (m_activationFinished && marker->m_name == StringID(friendmarkers::StoneActivationEndMarker))
            m_ending = true;
    }
}

bool Bor_BTActionActivateStone::update(float) {
    const Bor_BTActionActivateStone_Template* t = getStoneTemplate();
    if (m_ending && m_animComponent && t)
        m_animComponent->setAnim(t->m_activateEndAnim, 0xFFFFFFFFu);
    return true;
}

void Bor_BTActionActivateStone::onDeactivate() { setFrozen(false); }

} // namespace ZOK
