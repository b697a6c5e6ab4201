#pragma once
// The plant boss's arena: an animated set piece moved by its animation's
// root motion (snapped to whole units at the end of each animation)
// through numbered phases, carrying the weak point on its phase's bone. It
// is placed disabled and started by an activating trigger; each trigger the
// weak point sends back advances a phase (the phase feeds animation input
// 0xA1922125 and plays element phase of the music list). Markers show and
// hide the weak point, shake the camera, switch the arena off and end the
// fight: the linked cinematic starts, or the boss medal shows. A bone index
// past the bone list places no weak point, as for a bone the skeleton
// lacks.
//
// Partners, by the value of their "Target" link tag: weak point
// 0x68A15CC9, medal actor 0x78349E96.
//
// Bor_BossPlantArenaAIComponent_Template's fields, after the AI base's:
// cinematic at the end (0: the medal), the weak point's bone per phase
// (TobboBone objects, each a bone name), the music per phase
// (EventPlayMusic objects). The instance serialises nothing of its own.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "engine/actors/Actor.h"
#include "game/bosses/Bor_BossSteps.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

class AnimGameplayEvent;

class Bor_BossPlantArenaAIComponent_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BossPlantArenaAIComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BossPlantArenaAIComponent_Template, MemoryId::mId_Factory)

public:
    struct TobboBone {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        StringID m_bone;
    };

    Bor_BossPlantArenaAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    i32 m_startCinematic = 0;
    Vector<TobboBone> m_tobboBones;
    BossMusicList m_music;
};

namespace SerializerDetail {
template <>
struct MinBytes<Bor_BossPlantArenaAIComponent_Template::TobboBone> {
    static constexpr u32 value = 4;
};
} // namespace SerializerDetail

class Bor_BossPlantArenaAIComponent : public AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BossPlantArenaAIComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BossPlantArenaAIComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 WeakPointTag = 0x68A15CC9u;
    static constexpr u32 MedalTag = 0x78349E96u;
    static constexpr u32 DisableMarker = 0xAF14A75Du;
    static constexpr u32 WeakPointMarker = 0xBDEF3AF6u;
    static constexpr u32 OtherWeakPointMarker = 0x2949B292u;
    static constexpr u32 CinematicMarker = 0x1D255C14u;
    static constexpr f32 WeakPointDepthOffset = 0.2f;

    Bor_BossPlantArenaAIComponent() = default;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    const Bor_BossPlantArenaAIComponent_Template* getArenaTemplate() const;

    void getChildren();
    void init();
    void goToNextPhase();
    void playMusic();
    void updateAnimInputs();
    void onGameplayEvent(AnimGameplayEvent* event);
    void triggerTobbo();
    // 1 when the weak point was placed this frame.
    int updateTobbo(f32 dt);
    void updateAnim();
    void startCine();
    // The partner of that Target value, as a link would give it; other
    // values are ignored.
    void setPartner(u32 tag, const ActorRef& actor);

    i32 getPhase() const { return m_phase; }
    i32 getBoneIndex() const { return m_boneIndex; }
    i32 isWeakPointShown() const { return m_weakPointShown; }
    i32 isStarted() const { return m_started; }
    const ActorRef& getWeakPoint() const { return m_weakPoint; }
    const ActorRef& getMedalActor() const { return m_medal; }
    // What the program's report counts.
    u32 getCinematicsStarted() const { return m_cinematics; }
    u32 getMedals() const { return m_medals; }

private:
    i32 m_phase = 0;
    ActorRef m_weakPoint;
    ActorRef m_medal;
    i32 m_boneIndex = 0;
    i32 m_weakPointShown = 0;
    i32 m_started = 0;
    u32 m_cinematics = 0;
    u32 m_medals = 0;
};

} // namespace ZOK
