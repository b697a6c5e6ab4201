#pragma once
// Walks the actor to a target until it is reached or lost: the position of
// the actor of m_targetActorFact (an ObjectRef fact), else the position
// fact m_targetPosFact, else none. On the ground it pushes the ground
// controller's move input along the edge (turning first, with a turn input
// while m_useUTurn), jumps when a wall blocks the way, steers in the air,
// and swims in a "Swim" region. The controller's m_wallRun and m_sprint
// follow the template while walking.
//
// Template record after the name: m_walkAnim, m_swimAnim, m_fallAnim,
// m_jumpAnim, m_targetActorFact, m_targetPosFact (StringID), m_useUTurn
// (int, 1), m_wallRun (int, 0), m_sprint (int, 0). Main thread only.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class AnimLightComponent;
class GroundAIControllerComponent;
class PolyLineEdge;
class StickToPolylinePhysComponent;

class BTActionWalkToTarget_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(BTActionWalkToTarget_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionWalkToTarget_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_walkAnim;
    StringID m_swimAnim;
    StringID m_fallAnim;
    StringID m_jumpAnim;
    StringID m_targetActorFact;
    StringID m_targetPosFact;
    int m_useUTurn = 1;
    int m_wallRun = 0;
    int m_sprint = 0;
};

class BTActionWalkToTarget : public BTAction {
    ZOK_DECLARE_CLASS_CRC(BTActionWalkToTarget, BTAction)
    ZOK_DECLARE_CREATE_NEW(BTActionWalkToTarget, MemoryId::mId_System)

public:
    enum WalkState : int {
        WalkState_None = 0,
        WalkState_Walk = 1,
        WalkState_Fall = 2,
        WalkState_Jump = 3,
        WalkState_Swim = 4,
    };
    static constexpr u32 TurnInput = 0x67B78DD5u;

    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool decide(float dt) override;
    bool update(float dt) override;
    void onActivate() override;
    void updateAnimInput() override;

    WalkState getWalkState() const { return m_walkState; }
    int isTurning() const { return m_turning; }
    static const char* getWalkStateName(WalkState state);

protected:
    const BTActionWalkToTarget_Template* getWalkTemplate() const;
    bool hasTargetFact() const;
    // The target (Data model), (0, 0) for none.
    Vec2d getTarget() const;
    Vec2d getTargetPoint(const PolyLineEdge* edge) const;
    Vec2d getCurrentPoint(const PolyLineEdge* edge) const;
    ObjectRef findSwimPolyline() const;
    void checkStateChange(ObjectRef swim);
    void setState(WalkState state);
    void playAnim(const StringID& anim);
    void finishTurn();
    void requestJump();
    bool isBlocked(const Vec2d& dir) const;
    bool updateGround(float dt);
    bool updateAir(float dt);
    bool updateSwim(float dt);

    GroundAIControllerComponent* m_controller = nullptr;
    StickToPolylinePhysComponent* m_mover = nullptr;
    AnimLightComponent* m_animComponent = nullptr;
    WalkState m_walkState = WalkState_Walk;
    float m_jumpTimer = 0.f;
    ObjectRef m_swimPolyline;
    int m_turning = 0;
};

} // namespace ZOK
