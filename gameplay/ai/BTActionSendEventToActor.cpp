/*
 * Delivers a configured event to an actor. The template owns a prototype event read from its
 * record; init clones it for the node and stamps the sender, and onActivate hands the clone to the
 * tree's own actor or to one named by a blackboard fact. Prototype and clone are separate objects,
 * each deleted by its owner.
 */
#include "gameplay/ai/BTActionSendEventToActor.h"

#include "core/object/BinaryClone.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/Event.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/Blackboard.h"

namespace ZOK {

BTActionSendEventToActor_Template::~BTActionSendEventToActor_Template() { delete m_event; }

void BTActionSendEventToActor_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_targetActorFact);
    ActorsManager* actors = ActorsManager::instance();
    // The events factory builds the event from its recorded class; without an ActorsManager a null
    // factory is passed.
    serializer->SerializeObject(nullptr, m_event, actors ? &actors->getEventsFactory() : nullptr, flags);
}

BTNode* BTActionSendEventToActor_Template::createBTNode() const {
    return new (MemoryId::mId_System) BTActionSendEventToActor();
}

u32 BTActionSendEventToActor_Template::getNodeClassCRC() const { return BTActionSendEventToActor::GetClassCRCStatic(); }

BTActionSendEventToActor::~BTActionSendEventToActor() { delete m_event; }

void BTActionSendEventToActor::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    // Drops the clone of an earlier init, so calling init again does not leak it.
    delete m_event;
    m_event = nullptr;
    const BTActionSendEventToActor_Template* t = DynamicCast<BTActionSendEventToActor_Template>(tpl);
    if (!t || !t->m_event)
        return;
    m_event = static_cast<Event*>(t->m_event->CreateNewObject());
    // A failed clone is discarded whole. m_event stays null, and validate then returns false.
    if (m_event && !BinaryClone(t->m_event, m_event)) {
        delete m_event;
        m_event = nullptr;
        return;
    }
    // Set after the clone, so copied fields cannot overwrite the sender.
    if (m_event && getActor())
        m_event->setSender(getActor()->getRef());
}

void BTActionSendEventToActor::onActivate() {
    const BTActionSendEventToActor_Template* tpl = DynamicCast<BTActionSendEventToActor_Template>(m_template);
    Actor* self = getActor();
    if (!tpl || !m_event)
        return;
    if (!tpl->m_targetActorFact.isValid()) {
        // The node keeps ownership and passes the same object at each activation, so changes a
        // receiver makes to it would carry over to the next one.
        if (self)
            self->onEvent(m_event);
        return;
    }
    ObjectRef ref;
    const Blackboard* facts = getBlackboard();
    // When a target key is set but does not resolve, nothing is sent; there is no fallback to the
    // tree's own actor.
    if (facts && facts->getFact(tpl->m_targetActorFact, ref) && ref.isValid())
        if (Actor* target = AIUtils::getActor(ref))
            target->onEvent(m_event);
}

} // namespace ZOK
