#pragma once
// The friend waits at a dance door whose stones are all taken: decided
// while the fact danceDoor exists. Each update asks the door for a free
// stone (Bor_EventQueryEmptyStone, no sender); when one comes back,
// danceDoor goes and the stone is written into danceStone, for the dance
// node (Bor_BTActionDanceOnDoor.h) to take over. Meanwhile it plays its
// animation, with WaitForBar as the dance node sets it. It never ends by
// itself.
//
// Template record after the name: anim (StringID, invalid), barRate (1),
// beatOffset (0). Main thread only.
#include "game/friends/nodes/Bor_BTActionDanceOnDoor.h"

namespace ZOK {

class Bor_BTActionWaitForDanceOnDoor_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionWaitForDanceOnDoor_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionWaitForDanceOnDoor_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_anim;
    f32 m_barRate = 1.f;
    f32 m_beatOffset = 0.f;
};

class Bor_BTActionWaitForDanceOnDoor : public BTAction {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionWaitForDanceOnDoor, BTAction)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionWaitForDanceOnDoor, MemoryId::mId_System)

public:
    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    bool decide(float dt) override;
    void onActivate() override;
    void updateAnimInput() override;

    const ObjectRef& getTarget() const { return m_body.m_target; }
    bool isWaitingForBar() const { return m_body.m_waitForBar; }

private:
    const Bor_BTActionWaitForDanceOnDoor_Template* getWaitTemplate() const;

    Bor_DanceNodeBody m_body;
};

} // namespace ZOK
