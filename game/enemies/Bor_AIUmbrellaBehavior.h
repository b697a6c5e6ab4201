#pragma once
// A platform shaped like an umbrella, in one of two modes. Automatic: when
// an actor heavy enough stands on its polylines it warns (the weight must
// stay for the warning time), closes, stays closed a moment and opens
// again; weight gone during the warning leaves it open. Triggered: weight
// means nothing; a trigger toggles it and the generic events "Open" and
// "Close" set it, an event in the middle of a move reversing it. Opening
// and closing last as long as their animations (over in the frame they
// start without an anim-light component). Activation starts it open.
// An automatic umbrella without a polyline component weighs nothing and
// stays open.
//
// Bor_AIUmbrellaBehavior_Template's fields, after the behaviour name: open,
// closed, opening, closing and warning actions (tagged action templates),
// closed and warning durations (seconds), weight threshold, automatic.
//
// Scene data only, not in checkpoints. Main thread only.
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class PolylineComponent;

class Bor_AIUmbrellaBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIUmbrellaBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIUmbrellaBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIUmbrellaBehavior_Template() = default;
    ~Bor_AIUmbrellaBehavior_Template() override;
    Bor_AIUmbrellaBehavior_Template(const Bor_AIUmbrellaBehavior_Template&) = delete;
    Bor_AIUmbrellaBehavior_Template& operator=(const Bor_AIUmbrellaBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_open = nullptr; // owned, each null when empty
    AIAction_Template* m_closed = nullptr;
    AIAction_Template* m_opening = nullptr;
    AIAction_Template* m_closing = nullptr;
    AIAction_Template* m_warning = nullptr;
    f32 m_closedDuration = 0.5f;  // seconds closed before reopening (automatic)
    f32 m_warningDuration = 1.f;  // seconds the weight must stay before closing
    f32 m_weightThreshold = 0.6f; // weight from which it reacts (included)
    i32 m_automatic = 0;          // 1 automatic, 0 triggered
};

class Bor_AIUmbrellaBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIUmbrellaBehavior, AIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIUmbrellaBehavior, MemoryId::mId_Factory)

public:
    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;

    AIAction* getOpenAction() const { return m_openAction; }
    AIAction* getClosedAction() const { return m_closedAction; }
    AIAction* getOpeningAction() const { return m_openingAction; }
    AIAction* getClosingAction() const { return m_closingAction; }
    AIAction* getWarningAction() const { return m_warningAction; }
    f32 getStateTime() const { return m_stateTime; }
    // "open", "warning", "closing", "closed", "opening" or "none".
    const char* getStateName() const;
    // Closings since load (the demo reports them).
    u32 getCloseCount() const { return m_closeCount; }

private:
    const Bor_AIUmbrellaBehavior_Template* getUmbrellaTemplate() const;
    bool isCurrent(const AIAction* action) const { return action && m_currentAction == action; }
    void goTo(AIAction* action);
    f32 heaviestWeight() const;
    bool moveDone() const;

    AIAction* m_openAction = nullptr;
    AIAction* m_closedAction = nullptr;
    AIAction* m_openingAction = nullptr;
    AIAction* m_closingAction = nullptr;
    AIAction* m_warningAction = nullptr;
    PolylineComponent* m_polylineComponent = nullptr;
    f32 m_stateTime = 0.f; // seconds in the current action
    u32 m_closeCount = 0;
};

} // namespace ZOK
