#pragma once
// The friend dances on a dance door's stone (game/hazards/
// Bor_DanceStoneComponent.h): decided while the fact danceStone exists.
// Each update asks the stone (Bor_EventCanDanceOnStone, this actor the
// sender):
// - may dance: the dance animation, every frame, in step with the music
//   (WaitForBar is 1 from the activation until the bar position, with the
//   template's beat offset and rate, comes below 2 dt: the start of a bar);
//   a stone that first wants its dancer on it gets its position written
//   into danceTargetPos (Vec3d) for another node to walk to, and no dance;
// - taken by another: the door is asked for a free stone
//   (Bor_EventQueryEmptyStone, no sender); a free one becomes danceStone;
//   with none the door's waiting place goes into danceTargetPos and the
//   door into danceDoor, and the friend dances on in place meanwhile;
// - refused otherwise, or a stone gone: the node ends.
// The wait node (Bor_BTActionWaitForDanceOnDoor.h) idles at danceDoor and
// hands back to this one.
//
// Both templates' record after the name: anim (StringID, invalid), barRate
// (1), beatOffset (0). Invalid without an AnimatedComponent or anim. Main
// thread only.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class AnimatedComponent;

class Bor_BTActionDanceOnDoor_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionDanceOnDoor_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionDanceOnDoor_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_anim;
    f32 m_barRate = 1.f;
    f32 m_beatOffset = 0.f;
};

// What the dance and the wait nodes share: the animation, the target and
// the wait for the start of a bar.
struct Bor_DanceNodeBody {
    // The node's actor's AnimatedComponent.
    void init(Actor* actor);
    bool validate(const StringID& anim) const;
    // Clears waitForBar once the bar position comes below 2 dt.
    void updateBarStart(f32 dt, f32 beatOffset, f32 barRate);
    void updateAnimInput() const;
    void play(const StringID& anim) const;

    AnimatedComponent* m_animComponent = nullptr;
    ObjectRef m_target;
    bool m_waitForBar = false;
};

class Bor_BTActionDanceOnDoor : public BTAction {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionDanceOnDoor, BTAction)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionDanceOnDoor, MemoryId::mId_System)

public:
    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    bool decide(float dt) override;
    void onActivate() override;
    void updateAnimInput() override;

    // 1 while the friend may stay on (or, taken, has a new stone); wait is
    // 1 when the door's waiting place was written, move when the stone's.
    int checkCanContinue(int& wait, int& move);

    const ObjectRef& getTarget() const { return m_body.m_target; }
    bool isWaitingForBar() const { return m_body.m_waitForBar; }
    // Updates that danced since the node was made (the demo's count).
    u32 getDanceFrames() const { return m_danceFrames; }

private:
    const Bor_BTActionDanceOnDoor_Template* getDanceTemplate() const;

    Bor_DanceNodeBody m_body;
    u32 m_danceFrames = 0;
};

} // namespace ZOK
