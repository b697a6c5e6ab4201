#pragma once
// Big Mama: a boss that stands in place and paces its fight in phases.
// Phase 0 is the punch phase: each punch from the players' faction (template
// field 5) throws a shower of eyes from a bone, shakes the camera and moves
// the damage-stage input; the last one moves to phase 1. Later phases come
// from the boss's own animation markers (show weak point A or B or the final
// one, eject the players to another layer, step a phase back, start the
// cinematic) and from its weak points, which report their decisive hit back
// with an EventTrigger: weak point A or B ejects the players and advances a
// phase, the final one also gives the main player one unit of reward action
// 26. A global Bor_EventBouncePropagate advances a phase too. Each phase
// feeds animation input 0xA1922125 and may start music; the damage stage
// goes to input 0x1A01A67B. The boss is placed disabled and woken by any
// other activating trigger.
//
// Partners, by the value of their "Target" link tag: marker eject target
// "Eject", weak-point eject target 0xCE26E45B, final eject target
// 0x730E2756, weak point A 0x68A15CC9, weak point B 0xA97A5164, final weak
// point 0x109CE317, cinematic 0x78349E96.
//
// Bor_BigMamaAIComponent_Template's fields, after the game AI base's:
// punches needed (10), eyes per punch (5), eye template path, eye bone,
// faction that counts (0xFFFFFFFF), three floats kept in the format (5, 8,
// 5), the music per phase (EventPlayMusic objects). The instance
// serialises nothing of its own.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "engine/actors/Spawner.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/bosses/Bor_BossSteps.h"

namespace ZOK {

class PunchStim;

class Bor_BigMamaAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BigMamaAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BigMamaAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_BigMamaAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    u32 m_hitsNeeded = 10;
    u32 m_eyesPerHit = 5;
    Path m_eyePath;
    StringID m_eyeBone;
    u32 m_faction = 0xFFFFFFFFu;
    f32 m_unused0 = 5.f; // kept in the format; nothing reads it
    f32 m_unused1 = 8.f;
    f32 m_unused2 = 5.f;
    BossMusicList m_music;
};

class Bor_BigMamaAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BigMamaAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BigMamaAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 DamageStageInput = 0x1A01A67Bu;
    static constexpr u32 PunchShake = 0xB54C0AB4u;
    static constexpr u32 FinalRewardAction = 26;
    // The Target tag values of the partners.
    static constexpr u32 WeakPointEjectTag = 0xCE26E45Bu;
    static constexpr u32 FinalEjectTag = 0x730E2756u;
    static constexpr u32 WeakPointATag = 0x68A15CC9u;
    static constexpr u32 WeakPointBTag = 0xA97A5164u;
    static constexpr u32 FinalWeakPointTag = 0x109CE317u;
    static constexpr u32 CinematicTag = 0x78349E96u;
    // The animation markers.
    static constexpr u32 EjectMarker = 0x45952A0Fu;
    static constexpr u32 WeakPointMarker = 0x2F67EEC6u;
    static constexpr u32 FinalWeakPointMarker = 0x62341F9Bu;
    static constexpr u32 CinematicMarker = 0x1D255C14u;
    static constexpr u32 StepBackMarker = 0xF2047D9Fu;
    // Weak point B takes over from this phase on.
    static constexpr u32 WeakPointBPhase = 3;
    static constexpr f32 EyeDepthOffset = 0.05f;

    Bor_BigMamaAIComponent() = default;
    ~Bor_BigMamaAIComponent() override;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    const Bor_BigMamaAIComponent_Template* getMamaTemplate() const;

    void processPunch(PunchStim* stim);
    void init();
    void getChildren();
    void triggerTobbo(int final);
    void goToNextPhase();
    void goToPreviousPhase();
    void updateAnimInputs();
    void ejectPlayers(const ActorRef& target);
    void spawnEyes();
    void playMusic();
    void startCine();

    // 5 once the punches are used up, else 4 − left × 4 / needed (unsigned).
    static u32 damageStage(u32 hitsLeft, u32 hitsNeeded);
    // The partner of that Target value, as a link would give it (for a
    // program or a test whose data has no text for the value); other values
    // are ignored.
    void setPartner(u32 tag, const ActorRef& actor);
    // The weak point a show marker toggles in this phase.
    ActorRef tobboFor(int final) const;

    u32 getPhase() const { return m_phase; }
    u32 getHitsLeft() const { return m_hitsLeft; }
    u32 getEyesThrown() const { return m_eyesThrown; }
    u32 getMusicPlayed() const { return m_musicPlayed; }
    u32 getEjections() const { return m_ejections; }
    u32 getFinalRewards() const { return m_finalRewards; }
    const ActorRef& getMarkerEjectTarget() const { return m_markerEject; }
    const ActorRef& getWeakPointA() const { return m_weakPointA; }
    const ActorRef& getWeakPointB() const { return m_weakPointB; }
    const ActorRef& getFinalWeakPoint() const { return m_finalWeakPoint; }
    const ActorRef& getCinematic() const { return m_cinematic; }
    const SpawneeGenerator& getEyeGenerator() const { return m_eyeGenerator; }

private:
    static constexpr u32 SlotCount = 7;
    void getSlots(bossSteps::TargetSlot (&slots)[SlotCount]);

    ActorRef m_markerEject;
    ActorRef m_weakPointEject;
    ActorRef m_finalEject;
    ActorRef m_weakPointA;
    ActorRef m_weakPointB;
    ActorRef m_finalWeakPoint;
    ActorRef m_cinematic;
    u32 m_phase = 0;
    u32 m_hitsLeft = 10;
    SpawneeGenerator m_eyeGenerator;
    i32 m_listening = 0; // registered for Bor_EventBouncePropagate
    // What the program's report counts.
    u32 m_eyesThrown = 0;
    u32 m_musicPlayed = 0;
    u32 m_ejections = 0;
    u32 m_finalRewards = 0;
};

} // namespace ZOK
