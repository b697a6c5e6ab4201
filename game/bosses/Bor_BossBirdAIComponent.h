#pragma once
// The bird boss: a flying boss moved by the root motion of its own
// animations, snapped to whole units (from where it was placed) at the end
// of each. It is placed disabled and woken by an activating trigger; phase
// 0 is won by riding its tail for the hold time. Its animation markers drop
// volleys of eggs from a bone, send a chevron of birds past the players,
// show the weak point, start a geyser, toggle the tail, start the chained
// sequences (each sequence's first link is the next) and end with the boss
// medal or the next sequence. Each weak-point defeat launches a coin (two
// coin slots: two defeats), stops the eggs and advances the phase. The
// phase feeds animation input 0xA1922125 and may start music. Eggs and
// birds (Bor_BossBirdPawnAIComponent) ask the boss for Glets from the
// fight's budget when punched.
//
// Partners, by the value of their "Target" link tag: weak point
// 0x68A15CC9, "Sequence", geyser 0x633101C8, tail 0x9BB42B20, coins
// 0x30E9C87C and 0x8854E846.
//
// Bor_BossBirdAIComponent_Template's fields, after the game AI base's:
// medal marker starts a sequence (0), music from the start (1), sequence
// marker starts a sequence (1), tail hold time (1 s), egg template path,
// egg bone, eggs per volley (5), first egg delay (3 s), egg delay (0.5 s),
// bird template path, birds per flock (3), high and low flock heights (5,
// −5), middle bird distance (12), outer birds' extra distance (5), height
// step (−2), Glet budget (50), the music per phase (EventPlayMusic
// objects). The instance serialises nothing of its own.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "engine/actors/Spawner.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/bosses/Bor_BossSteps.h"

namespace ZOK {

class AnimGameplayEvent;
class EventTrigger;

class Bor_BossBirdAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BossBirdAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BossBirdAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_BossBirdAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_medalStartsSequence = 0;
    i32 m_musicFromStart = 1;
    i32 m_sequenceMarkerStarts = 1;
    f32 m_tailHoldTime = 1.f; // seconds
    Path m_eggPath;
    StringID m_eggBone;
    u32 m_eggsPerVolley = 5;
    f32 m_firstEggDelay = 3.f; // seconds
    f32 m_eggDelay = 0.5f;     // seconds
    Path m_birdPath;
    u32 m_birdsPerFlock = 3;
    f32 m_highFlockHeight = 5.f;
    f32 m_lowFlockHeight = -5.f;
    f32 m_flockDistance = 12.f;
    f32 m_flockOuterDistance = 5.f;
    f32 m_flockHeightStep = -2.f;
    u32 m_gletBudget = 50;
    BossMusicList m_music;
};

class Bor_BossBirdAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BossBirdAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BossBirdAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 WeakPointTag = 0x68A15CC9u;
    static constexpr u32 GeyserTag = 0x633101C8u;
    static constexpr u32 TailTag = 0x9BB42B20u;
    static constexpr u32 CoinTag = 0x30E9C87Cu;
    static constexpr u32 NextCoinTag = 0x8854E846u;
    // The animation markers.
    static constexpr u32 HighFlockMarker = 0x2DC3F552u;
    static constexpr u32 LowFlockMarker = 0xD1C41E40u;
    static constexpr u32 DisableMarker = 0xAF14A75Du;
    static constexpr u32 OptionalSequenceMarker = 0x804231ECu;
    static constexpr u32 EggsMarker = 0xC62F7466u;
    static constexpr u32 SequenceMarker = 0x0CEE417Cu;
    static constexpr u32 MedalMarker = 0xE7ACCE4Du;
    static constexpr u32 BirdsMarker = 0x5623D70Du;
    static constexpr u32 UnflipMarker = 0x37C8DDCAu;
    static constexpr u32 WeakPointMarker = 0x2F67EEC6u;
    static constexpr u32 FlipMarker = 0x409F7C24u;
    static constexpr u32 GeyserMarker = 0x659AE51Fu;
    static constexpr u32 TailMarker = 0x5797165Eu;
    static constexpr f32 EggDepthOffset = 0.05f;

    Bor_BossBirdAIComponent() = default;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    const Bor_BossBirdAIComponent_Template* getBirdTemplate() const;

    void init();
    void getChildren();
    void onGameplayEvent(AnimGameplayEvent* event);
    void triggerTail(EventTrigger* event);
    void enableTail();
    void checkTailDelay(f32 dt);
    void triggerTobbo();
    void triggerGeyser();
    void goToNextPhase();
    void updateAnimInputs();
    void shakeCamera(AnimGameplayEvent* event);
    void spawnBirds();
    void triggerSkullCoin();
    void startEggs();
    void stopEggs();
    void dropEggs(f32 dt);
    void setupSpawnedObject(Actor* actor);
    void startSequence();
    void playMusic();
    void updateAnim();
    // min(wanted, budget), taken from the budget.
    u32 getNbGletsToSpawn(u32 wanted);

    // The partner of that Target value, as a link would give it (for a
    // program or a test whose data has no text for the value); other values
    // are ignored.
    void setPartner(u32 tag, const ActorRef& actor);

    // Where bird i of n sits for a boss at start (the chevron).
    static Vec3d birdPosition(const Bor_BossBirdAIComponent_Template& tpl, const Vec3d& start, int flipped,
                              int highFlock, u32 i, u32 n);

    u32 getPhase() const { return m_phase; }
    u32 getEggsLeft() const { return m_eggsLeft; }
    f32 getEggTimer() const { return m_eggTimer; }
    u32 getGletBudget() const { return m_gletBudget; }
    i32 getTailRiders() const { return m_tailRiders; }
    f32 getTailTimer() const { return m_tailTimer; }
    i32 isTailEnabled() const { return m_tailEnabled; }
    i32 isHighFlock() const { return m_highFlock; }
    i32 isActive() const { return m_active; }
    const ActorRef& getWeakPoint() const { return m_weakPoint; }
    const ActorRef& getSequence() const { return m_sequence; }
    const ActorRef& getCoin() const { return m_coin; }
    const ActorRef& getNextCoin() const { return m_nextCoin; }
    const SpawneeGenerator& getEggGenerator() const { return m_eggGenerator; }
    const SpawneeGenerator& getBirdGenerator() const { return m_birdGenerator; }
    // What the program's report counts.
    u32 getEggsDropped() const { return m_eggsDropped; }
    u32 getBirdsSent() const { return m_birdsSent; }
    u32 getCoinsLaunched() const { return m_coinsLaunched; }
    u32 getMedals() const { return m_medals; }

private:
    static constexpr u32 SlotCount = 6;
    void getSlots(bossSteps::TargetSlot (&slots)[SlotCount]);

    ActorRef m_weakPoint;
    ActorRef m_sequence;
    ActorRef m_geyser;
    ActorRef m_tail;
    ActorRef m_coin;
    ActorRef m_nextCoin;
    SpawneeGenerator m_eggGenerator;
    SpawneeGenerator m_birdGenerator;
    u32 m_phase = 0;
    i32 m_tailEnabled = 1;
    u32 m_eggsLeft = 0;
    f32 m_eggTimer = 0.f;
    i32 m_highFlock = 0;
    u32 m_gletBudget = 50;
    i32 m_tailRiders = 0;
    f32 m_tailTimer = 0.f;
    i32 m_tailResetDone = 0;
    i32 m_active = 0;
    u32 m_eggsDropped = 0;
    u32 m_birdsSent = 0;
    u32 m_coinsLaunched = 0;
    u32 m_medals = 0;
};

} // namespace ZOK
