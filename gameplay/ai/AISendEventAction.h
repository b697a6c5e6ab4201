#pragma once
// Sends an event, from the actor, at its activation and finishes at once:
// to the actor itself, to its link children, broadcast, to its bound
// actors (its bound children, then its binding's list), and wrapped in an
// EventVirtualLinkBroadcast on a virtual-link channel, as the template
// asks. A send made while this action is already sending (an event that
// restarts the behaviour holding the action) is skipped and counted.
//
// AISendEventAction_Template's fields: the action base's, then the event
// (an object: its class CRC under "NAME", then its fields; a class the
// event factory does not know reads as none), send to self, send to
// children, send to bound, broadcast, virtual link channel.
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AISendEventAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AISendEventAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AISendEventAction_Template, MemoryId::mId_Factory)

public:
    AISendEventAction_Template() = default;
    ~AISendEventAction_Template() override;
    AISendEventAction_Template(const AISendEventAction_Template&) = delete;
    AISendEventAction_Template& operator=(const AISendEventAction_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;
    // Takes ownership, replacing the one held.
    void setEvent(Event* event);

    Event* m_event = nullptr; // owned
    i32 m_sendToSelf = 1;
    i32 m_sendToChildren = 1;
    i32 m_sendToBound = 0;
    i32 m_broadcast = 0;
    StringID m_virtualLinkChannel;
};

class AISendEventAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AISendEventAction, AIAction)

public:
    ~AISendEventAction() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    // The base's, then the template's event cloned.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;

    const Event* getEvent() const { return m_event; }
    // Sends skipped because the action was already sending.
    u32 getSkippedSends() const { return m_skippedSends; }

protected:
    void send();

    Event* m_event = nullptr; // owned clone
    i32 m_sending = 0;
    u32 m_skippedSends = 0;
};

} // namespace ZOK
