#pragma once
// The character the players bring their teeth back to: a behaviour-tree
// character (BTAIComponent) that shows one slot per tooth, asks the game
// manager for the tooth-return sequence when a player carrying more teeth
// than it holds comes within triggerDistance, moves the slots from thrown
// to returned on its animation's markers (or at the sequence's stop), and
// opens its door (collision off for every actor linked to it) once every
// slot is back. A level loaded with every slot already back opens the door
// and disables the character on its first update.
//
// Facts for its tree: "numteeth" (uint, the teeth returned), "returnTeeth"
// (int, 1 while a return runs), allTeethReturned and punched (int, 1).
// Animation inputs after the base's: "teeth" (the teeth returned) and
// "toothState1" ... "toothStateN" (0 not returned, 1 thrown, 2 returned).
//
// The template's record after the tree: toothCount (u32, 10; more than
// MaxToothCount fails the load) and triggerDistance (float, 7). No
// instance or checkpoint record: the count returned is the game's saved
// progress. Main thread only.
#include <vector>

#include "core/id/StringID.h"
#include "core/types.h"
#include "gameplay/ai/BTAIComponent.h"

namespace ZOK {

class Bor_EventReturnTeeth;

class Bor_DeadGuyBTAIComponent_Template : public BTAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_DeadGuyBTAIComponent_Template, BTAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_DeadGuyBTAIComponent_Template, MemoryId::mId_Factory)

public:
    // Far above the game's ten teeth; a count past it is bad data.
    static constexpr u32 MaxToothCount = 64;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // The animation input of slot i (1 to toothCount), hashed once.
    const StringID& getToothStateInput(u32 slot) const;

    u32 m_toothCount = 10;
    f32 m_triggerDistance = 7.f;

private:
    void hashToothStateInputs();
    std::vector<StringID> m_toothStateInputs;
};

class Bor_DeadGuyBTAIComponent : public BTAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DeadGuyBTAIComponent, BTAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DeadGuyBTAIComponent, MemoryId::mId_Factory)

public:
    enum ToothState : u32 { Tooth_NotReturned = 0, Tooth_Thrown = 1, Tooth_Returned = 2 };
    // The facts' and markers' keys as cooked trees and animations hold them.
    static constexpr u32 FactNumTeeth = 0x696D9517u;
    static constexpr u32 FactReturnTeeth = 0xC05AB451u;
    static constexpr u32 FactAllTeethReturned = 0x571B093Fu;
    static constexpr u32 FactPunched = 0x80EC6513u;
    static constexpr u32 InputTeeth = 0x963675B7u;
    static constexpr u32 MarkerThrowStart = 0xF1F960D1u;
    static constexpr u32 MarkerThrowEnd = 0x6F5A9C08u;
    // The stage the game manager's sequence sends when it stops.
    static constexpr i32 StageStopped = 4;

    Bor_DeadGuyBTAIComponent() = default;
    ~Bor_DeadGuyBTAIComponent() override {}

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;

    void openDoor();
    void checkTriggerSequence();
    void processPunch();
    void processAnimEventThrowStart();
    void processAnimEventThrowEnd();
    void processReturnTeeth(Bor_EventReturnTeeth* event);

    const Bor_DeadGuyBTAIComponent_Template* getDeadGuyTemplate() const;
    u32 getReturnedCount() const { return m_returnedCount; }
    u32 getPendingCount() const { return m_pendingCount; }
    const std::vector<u32>& getToothStates() const { return m_toothStates; }
    bool isFirstUpdate() const { return m_firstUpdate; }
    // Doors opened so far (reports).
    u32 getDoorOpenCount() const { return m_doorOpens; }

private:
    // The slots from the count returned on, up to the count pending (and the
    // slot count), take state; the end of that range.
    u32 markPending(u32 state);
    // The pending teeth counted as returned; the door opened when all are.
    void finishTransfer();
    void writeNumTeeth();

    u32 m_returnedCount = 0;
    u32 m_pendingCount = 0;
    std::vector<u32> m_toothStates;
    bool m_firstUpdate = true;
    u32 m_doorOpens = 0;
};

} // namespace ZOK
