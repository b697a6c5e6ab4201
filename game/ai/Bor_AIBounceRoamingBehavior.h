#pragma once
// Roaming by bounces: the creature stands idle (3 to 4 s by default) and
// moves along the ground (1 to 2 s), turning round at every idle start; a
// move ends early at the end of its edge or at a wall too high to hop, and
// a lower wall ahead is hopped over with the hop action. It lands without
// keeping its speed (the mover's landing speed transfer is 0 while active).
// Durations come from the shared random sequence.
//
// Bor_AIBounceRoamingBehavior_Template's fields, after the behaviour name:
// move, idle and hop actions (tagged action templates), min and max move
// time, min and max idle time, wall check distance, max hop height.
//
// Main thread only.
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class StickToPolylinePhysComponent;

class Bor_AIBounceRoamingBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBounceRoamingBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBounceRoamingBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIBounceRoamingBehavior_Template() = default;
    ~Bor_AIBounceRoamingBehavior_Template() override;
    Bor_AIBounceRoamingBehavior_Template(const Bor_AIBounceRoamingBehavior_Template&) = delete;
    Bor_AIBounceRoamingBehavior_Template& operator=(const Bor_AIBounceRoamingBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_moveAction = nullptr; // owned
    AIAction_Template* m_idleAction = nullptr; // owned
    AIAction_Template* m_hopAction = nullptr;  // owned
    f32 m_minMoveTime = 1.f;                   // seconds
    f32 m_maxMoveTime = 2.f;
    f32 m_minIdleTime = 3.f;
    f32 m_maxIdleTime = 4.f;
    f32 m_wallCheckDistance = 2.f;
    f32 m_maxHopHeight = 3.f; // compared with the wall test's value
};

class Bor_AIBounceRoamingBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBounceRoamingBehavior, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void validate(int&) override {}
    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    void toggleMoveIdle();
    // At the end of a move or hop: turn to idle, hop or move on.
    void updateMove();

    AIAction* getMoveAction() const { return m_moveAction; }
    AIAction* getIdleAction() const { return m_idleAction; }
    AIAction* getHopAction() const { return m_hopAction; }
    f32 getTimer() const { return m_timer; }
    i32 getFacingFlag() const { return m_facingFlag; }
    i32 isTimeUp() const { return m_timeUp; }
    u32 getHopCount() const { return m_hops; }

private:
    const Bor_AIBounceRoamingBehavior_Template* getBounceTemplate() const;
    void startIdle();
    void startMove();
    f32 draw(f32 min, f32 max) const;

    StickToPolylinePhysComponent* m_stickPhys = nullptr;
    AIAction* m_moveAction = nullptr;
    AIAction* m_idleAction = nullptr;
    AIAction* m_hopAction = nullptr;
    f32 m_timer = 0.f;
    i32 m_facingFlag = 0;
    i32 m_timeUp = 0;
    f32 m_savedLandingTransfer = 1.f;
    u32 m_hops = 0;
};

} // namespace ZOK
