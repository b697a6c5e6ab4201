#pragma once
// The engine walk that sprints with the nearest player: every second it
// asks the nearest active player of the actor's depth layer within 10.0
// (squared 2D distance below 100; the lower slot on a tie) whether it
// sprints (EventQueryIsSprinting) and sets the ground controller's sprint
// flag to the answer each frame; the flag goes off on deactivation. The
// actor's controller must be the game's (Bor_GroundAIControllerComponent).
//
// Template record: the walk's (BTActionWalkToTarget_Template) only; the
// check period (1.0 s) and range (10.0) are set by the constructor. Main
// thread only.
#include "gameplay/ai/BTActionWalkToTarget.h"

namespace ZOK {

class Bor_BTActionWalkToTargetSprintWithPlayer_Template : public BTActionWalkToTarget_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionWalkToTargetSprintWithPlayer_Template, BTActionWalkToTarget_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionWalkToTargetSprintWithPlayer_Template, MemoryId::mId_Factory)

public:
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    f32 m_sprintCheckPeriod = 1.f;
    f32 m_sprintRange = 10.f;
};

class Bor_BTActionWalkToTargetSprintWithPlayer : public BTActionWalkToTarget {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionWalkToTargetSprintWithPlayer, BTActionWalkToTarget)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionWalkToTargetSprintWithPlayer, MemoryId::mId_System)

public:
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    void onActivate() override;
    void onDeactivate() override;

    // Asks the nearest player of the layer; restarts the check timer.
    void checkSprinting();

    f32 getCheckTimer() const { return m_checkTimer; }
    int isSprinting() const { return m_sprinting; }

private:
    const Bor_BTActionWalkToTargetSprintWithPlayer_Template* getSprintTemplate() const;

    f32 m_checkTimer = 0.f;
    int m_sprinting = 0;
};

} // namespace ZOK
