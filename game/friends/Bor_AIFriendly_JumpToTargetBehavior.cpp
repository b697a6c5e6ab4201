/*
 * Runs a single jump action towards an actor found through the order giver's links. The template
 * owns the action's description, and loading creates the behaviour's own action from it. setData
 * must name the giver before activation, because startJump looks up the target at that moment and
 * does not follow later changes of the links.
 */
#include "game/friends/Bor_AIFriendly_JumpToTargetBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/Event.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIJumpToTargetAction.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

Bor_AIFriendly_JumpToTargetBehavior_Template::~Bor_AIFriendly_JumpToTargetBehavior_Template() {
    // The template owns this pointer, which is why the class forbids copying: two copies would
    // delete the same object.
    delete m_jumpAction;
    m_jumpAction = nullptr;
}

void Bor_AIFriendly_JumpToTargetBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundBaseBehavior_Template::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_jumpAction, flags);
}

AIBehavior* Bor_AIFriendly_JumpToTargetBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIFriendly_JumpToTargetBehavior();
}

void Bor_AIFriendly_JumpToTargetBehavior::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_AIFriendly_JumpToTargetBehavior_Template* tpl =
        DynamicCast<Bor_AIFriendly_JumpToTargetBehavior_Template>(m_template);
    // Another action class is dropped: the slot stays empty.
    m_jumpAction = tpl ? createAiActionAndCast<AIJumpToTargetAction>(tpl->m_jumpAction) : nullptr;
    Bor_AIGroundBaseBehavior::onActorLoaded(type);
}

void Bor_AIFriendly_JumpToTargetBehavior::setData(Event* event) {
    // A null event keeps the giver that was set before.
    if (event)
        m_orderGiver = event->getSender();
}

void Bor_AIFriendly_JumpToTargetBehavior::onActivate() { startJump(); }

void Bor_AIFriendly_JumpToTargetBehavior::onDeactivate() {
    Bor_AIGroundBaseBehavior::onDeactivate();
    // Only the giver is cleared; the target already written into the jump action stays there.
    m_orderGiver = ObjectRef();
}

void Bor_AIFriendly_JumpToTargetBehavior::startJump() {
    if (Actor* giver = AIUtils::getActor(m_orderGiver))
        if (const LinkComponent* links = giver->GetComponent<LinkComponent>()) {
            AIUtils::LinkIterator it(links);
            // Asked once and not in a loop, so later links are ignored.
            if (Actor* target = it.getNextRelativeActor())
                if (m_jumpAction)
                    m_jumpAction->m_targetActor = ActorRef(target);
        }
    // Reached whether or not a target was found, so a failed lookup does not stop the jump.
    setAction(m_jumpAction, 1);
}

void Bor_AIFriendly_JumpToTargetBehavior::onActionFinished() {
    // The test for an empty slot comes first, so that a null current action is not taken for a
    // finished jump.
    if (m_jumpAction && m_currentAction == m_jumpAction && m_aiComponent)
        m_aiComponent->onBehaviorFinished();
}

} // namespace ZOK
