#pragma once
// The base of the game's strikes: it plays its attack animation, and the
// update after the hit marker sends one hit (performHit, each strike's own).
// Without looping, the action ends when its animation ends, after the
// pending hit of that frame. The original sender an EventSetOriginalSender
// names becomes the initiator of the hits.
//
// Bor_AIPerformHitAction_Template's fields, after the action's (whose
// animation defaults here to "hit"): hit level, receive-hit type (an int
// enumeration of 0, 1, 3, 5), hit marker, loop. Also the engine's
// AIPerformHitAction_Template by class. No factory makes it.
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "gameplay/ai/AIPerformHitAction.h"

namespace ZOK {

class Bor_AIPerformHitAction_Template : public AIPerformHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPerformHitAction_Template, AIPerformHitAction_Template)

public:
    Bor_AIPerformHitAction_Template();
    ~Bor_AIPerformHitAction_Template() override {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_hitLevel;       // 0
    i32 m_hitType;        // 0: one of 0, 1, 3, 5
    StringID m_hitMarker; // "MRK_Perform_Hit"
    i32 m_loop;           // 0: the action ends with its animation
};

class Bor_AIPerformHitAction : public AIPerformHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPerformHitAction, AIPerformHitAction)

public:
    Bor_AIPerformHitAction();
    ~Bor_AIPerformHitAction() override {}

    // The base's, and EventInteractionQuery and EventSetOriginalSender
    // through the AI component.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The pending hit, then the end of the animation unless looping.
    void update(f32 dt) override;
    // The end marker; the hit marker makes a hit pending; the original
    // sender is kept.
    void onEvent(Event* event) override;

    // --- added here ---
    // Whether the strike may be dealt on that victim; always here.
    virtual bool isValid(const Actor* actor, const Actor* victim) const { return true; }
    // Sends one hit.
    virtual void performHit() = 0;

    const Bor_AIPerformHitAction_Template* getHitTemplate() const;
    int isHitPending() const { return m_hitPending; }
    const ObjectRef& getOriginalSender() const { return m_originalSender; }

protected:
    // The template's, or the defaults without one.
    const Bor_AIPerformHitAction_Template& hitTemplate() const;

    int m_hitPending;
    ObjectRef m_originalSender;
};

} // namespace ZOK
