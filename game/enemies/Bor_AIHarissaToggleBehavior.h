#pragma once
// A hot-sauce hazard: closed until an actor heavy enough stands on it, a
// hit reaches it or a punch from above sets its timer; then it opens, burns
// while somebody stands on it or its timer runs, and closes. The opening,
// burning and closing are three animations played in turn on the anim-light
// component while the on (or hit) action is current; the flames are an
// effect switched by the markers "MRK_Flame_Start" and "MRK_Flame_Stop".
// Standing actors are counted from the polyline's stick and unstick events.
// Without an anim-light component the hazard closes on the frame after it
// opened. Activation, the actor becoming inactive and deactivation close it
// at once.
//
// Bor_AIHarissaToggleBehavior_Template's fields, after the behaviour name:
// off, on and hit actions (tagged action templates), the flame effect, the
// open, burn and close animations, a reserved id, the minimum weight, the
// punch and hit open times (seconds).
//
// Scene data only, not in checkpoints. Main thread only.
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_AIHarissaToggleBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIHarissaToggleBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIHarissaToggleBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIHarissaToggleBehavior_Template() = default;
    ~Bor_AIHarissaToggleBehavior_Template() override;
    Bor_AIHarissaToggleBehavior_Template(const Bor_AIHarissaToggleBehavior_Template&) = delete;
    Bor_AIHarissaToggleBehavior_Template& operator=(const Bor_AIHarissaToggleBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_off = nullptr; // owned, each null when empty
    AIAction_Template* m_on = nullptr;
    AIAction_Template* m_hit = nullptr; // null: an ordinary hit has no effect
    StringID m_flameFx;
    StringID m_openAnim;
    StringID m_burnAnim;
    StringID m_closeAnim;
    StringID m_reserved; // read and kept
    f32 m_minWeight = 0.f;
    f32 m_punchOnDuration = 1.f; // seconds open after a punch of received-hit type 6
    f32 m_hitOnDuration = 0.25f; // seconds open after a hit
};

class Bor_AIHarissaToggleBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIHarissaToggleBehavior, AIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIHarissaToggleBehavior, MemoryId::mId_Factory)

public:
    enum AnimPhase { PhaseClosed = -1, PhaseOpening = 0, PhaseBurning = 1, PhaseClosing = 2 };
    static constexpr u32 NoFx = 0xFFFFFFFFu;
    static constexpr i32 PunchFromAbove = 6; // the received-hit type that sets the punch timer

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorBecomeInactive() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void onDeactivate() override;

    void startOffAction();
    void startHitAction();
    void startFlameFX();
    void stopFlameFX();

    AIAction* getOffAction() const { return m_offAction; }
    AIAction* getOnAction() const { return m_onAction; }
    AIAction* getHitAction() const { return m_hitAction; }
    i32 getStandingCount() const { return m_standingCount; }
    f32 getOnTimer() const { return m_onTimer; }
    i32 getAnimPhase() const { return m_animPhase; }
    u32 getFlameFxHandle() const { return m_flameFxHandle; }
    bool isOpen() const { return m_animPhase != PhaseClosed; }
    // Openings since load (the demo reports them).
    u32 getOpenCount() const { return m_openCount; }

private:
    const Bor_AIHarissaToggleBehavior_Template* getHarissaTemplate() const;
    void requestAnim(const StringID& anim);
    void openStep();
    void closedStep();
    void toClosed();

    AIAction* m_offAction = nullptr;
    AIAction* m_onAction = nullptr;
    AIAction* m_hitAction = nullptr;
    u32 m_flameFxHandle = NoFx;
    i32 m_standingCount = 0;
    f32 m_onTimer = 0.f; // seconds
    i32 m_animPhase = PhaseClosed;
    u32 m_openCount = 0;
};

} // namespace ZOK
