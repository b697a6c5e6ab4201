#pragma once
// A boss's weak point: a small actor linked as a boss's child that shows
// itself on an EventTrigger, can then be punched or stomped by attackers of
// one faction, and on the decisive hit rewards the attacker (a linked child
// that accepts the launch, else hearts), hands an EventTrigger and an
// EventBossTobbonHit to its own linked children, may tell the actor that
// exposed it, and plays its death animation. Every timing (when it can be
// hit, when its children hear of the hit, when it may be triggered again)
// is a marker of its own animations: the component holds no timer.
//
// A trigger toggles it. In single-hit mode the appear animation's marker
// 0xF7C418DE exposes it and the hide animation's 0xE496B82A hides it; in
// multi-hit mode the trigger itself exposes or hides it (the appear
// animation plays on the first exposure only) and each exposure restarts
// the countdown. EventGeneric "Open" and "Close" play the appear and hide
// animations in both modes. The death animation's 0x34B18A51 ends dying.
//
// Bor_BossTobboAIComponent_Template's fields, after the game AI base's:
// idle, appear, hide, hit and death animations; the attackers' faction
// (0xFFFFFFFF: nobody counts); hearts when no child is launched (1);
// notify the activator (0); notify at the death marker 0x94889B0E instead
// of at the hit (0); stompable (1); multi-hit mode (0); hits needed (10).
// The instance serialises nothing of its own and keeps no state in
// checkpoints.
//
// Main thread only.
#include "core/id/StringID.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class AnimGameplayEvent;
class EventInteractionQuery;
class LinkComponent;
class ShapeDetectorComponent;

class Bor_BossTobboAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BossTobboAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BossTobboAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_BossTobboAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_idleAnim;
    StringID m_appearAnim;
    StringID m_hideAnim;
    StringID m_hitAnim; // multi-hit mode: every hit but the last
    StringID m_deathAnim;
    u32 m_faction = 0xFFFFFFFFu; // only attackers of this faction count
    u32 m_heartCount = 1;        // when no child was launched; 0: none
    i32 m_notifyActivator = 0;
    i32 m_deferredChildren = 0; // notify at the death marker, not at the hit
    i32 m_stompable = 1;
    i32 m_multiHit = 0;
    u32 m_hitCount = 10; // multi-hit mode
};

class Bor_BossTobboAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BossTobboAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BossTobboAIComponent, MemoryId::mId_Factory)

public:
    // Animation markers.
    static constexpr u32 ExposeMarker = 0xF7C418DEu; // single-hit mode: exposed
    static constexpr u32 NotifyMarker = 0x94889B0Eu; // deferred children
    static constexpr u32 HideMarker = 0xE496B82Au;   // hidden
    static constexpr u32 DiedMarker = 0x34B18A51u;   // may be triggered again
    static constexpr u32 StompAllowed = 1;           // the interaction answer

    Bor_BossTobboAIComponent() = default;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;

    const Bor_BossTobboAIComponent_Template* getTobboTemplate() const;

    void triggerTobbo(int show);
    void triggerMegaTobbo(int show);
    void onGameplayEvent(AnimGameplayEvent* event);
    void processInteractionQuery(EventInteractionQuery* query);
    void hitBy(ActorRef attacker);
    void die();
    void died();
    void triggerChildren();
    void triggerActivator();
    // 1 when at least one linked child accepted the launch.
    int triggerRewards();

    int isExposed() const { return m_exposed; }
    int isDying() const { return m_dying; }
    int wasAppearPlayed() const { return m_appearPlayed; }
    u32 getHitsLeft() const { return m_hitsLeft; }
    ActorRef getLastActivator() const { return m_lastActivator; }

private:
    void playAnim(const StringID& name);

    LinkComponent* m_linkComponent = nullptr;          // not owned; may stay null
    ShapeDetectorComponent* m_shapeDetector = nullptr; // not owned; kept, unused
    i32 m_appearPlayed = 0;
    i32 m_exposed = 0;
    i32 m_dying = 0;
    ActorRef m_lastActivator;
    u32 m_hitsLeft = 0;
};

} // namespace ZOK
