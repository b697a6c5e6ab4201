#pragma once
// The golem: a stone face whose five pieces (two eyebrows, two eyes, a
// nose) are actors of their own, spawned hidden at the first update that
// finds the golem's pose (an animation still loading has no bones yet) and
// kept on bones of the golem's skeleton (position, angle, scale); the eyes'
// pupils follow the closest player through two float inputs. Three weak
// points ride on three more bones; the golem opens and closes the current
// one with EventGeneric "Open" / "Close" and learns of its decisive hit
// from EventBossTobbonHit (the weak point's linked children include the
// golem). A player's trigger wakes it (music 0); the pieces appear when the
// wake-up ends; it stands with its weak point open, winds up at every
// attack interval (closing the weak point 1.5 s before the blow) and
// attacks. Each decisive hit plays music n and knocks pieces off in a
// ballistic flight that fades out over its last quarter (right brow and
// eye, then left brow, eye and nose); the third kills it and sends "Open"
// to its own actor for the level.
//
// States: 0 waiting, 1 waking, 2 standing, 3 hit, 6 dead, 7 wind-up,
// 8 attack.
//
// Bor_GolemAIComponent_Template's fields, after the game AI base's: attack
// interval (10 s), wind-up (2 s), piece gravity (-15), flight time (3 s),
// launch speed (15), depth travel over a flight (1), spin per update (an
// Angle, 10 degrees), pupil rate (0.0001), then five triples of piece
// template path, bone and depth offset (0.01) for the left eyebrow, right
// eyebrow, left eye, right eye and nose, then the music list. The instance
// serialises nothing of its own.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/bosses/Bor_BossSteps.h"

namespace ZOK {

class EventTrigger;
class LinkComponent;
class PolylineComponent;

// One face piece's actor template, its bone and its depth in front of the
// golem.
struct GolemPieceDesc {
    Path m_path;
    StringID m_bone;
    f32 m_depth = 0.01f;
};

class Bor_GolemAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_GolemAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_GolemAIComponent_Template, MemoryId::mId_Factory)

public:
    // The pieces in the template's order.
    enum PieceSlot : u32 { EyeBrowLeft = 0, EyeBrowRight, EyeLeft, EyeRight, Nose, PieceCount };

    Bor_GolemAIComponent_Template() = default;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path getActEyeBrow_Left() const { return m_pieces[EyeBrowLeft].m_path; }
    Path getActEyeBrow_Right() const { return m_pieces[EyeBrowRight].m_path; }
    Path getActEye_Left() const { return m_pieces[EyeLeft].m_path; }
    Path getActEye_Right() const { return m_pieces[EyeRight].m_path; }
    Path getActNose() const { return m_pieces[Nose].m_path; }

    f32 m_attackInterval = 10.f; // seconds
    f32 m_windUp = 2.f;          // seconds
    f32 m_gravity = -15.f;
    f32 m_flightTime = 3.f; // seconds
    f32 m_launchSpeed = 15.f;
    f32 m_depthTravel = 1.f;          // over a whole flight
    Angle m_spin = Angle(0.1745329f); // per update
    f32 m_pupilRate = 0.0001f;
    GolemPieceDesc m_pieces[PieceCount];
    BossMusicList m_music;
};

class Bor_GolemAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_GolemAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_GolemAIComponent, MemoryId::mId_Factory)

public:
    enum State : u32 {
        State_Waiting = 0,
        State_Waking = 1,
        State_Standing = 2,
        State_Hit = 3,
        State_Dead = 6,
        State_WindUp = 7,
        State_Attack = 8,
    };
    // The piece kinds.
    enum Kind : u32 { Kind_EyeBrowLeft = 1, Kind_EyeBrowRight, Kind_EyeLeft, Kind_EyeRight, Kind_Nose };

    static constexpr u32 WeakPoint1Tag = 0x898E1EC5u;
    static constexpr u32 WeakPoint2Tag = 0x113DF22Bu;
    static constexpr u32 WeakPoint3Tag = 0xD6E10CACu;
    static constexpr u32 WeakPoint1Bone = 0x2D9D8487u;
    static constexpr u32 WeakPoint2Bone = 0xA8D2B685u;
    static constexpr u32 WeakPoint3Bone = 0xA6D9C905u;
    static constexpr u32 WakeAnim = 0x4C469BE4u;
    static constexpr u32 WindUpAnim = 0xA0F50CA5u;
    static constexpr u32 PupilXInput = 0xBCC2E5F1u;
    static constexpr u32 PupilYInput = 0x9D2BC360u;
    // The weak point closes this long before the blow, in seconds.
    static constexpr f32 CloseBeforeBlow = 1.5f;

    struct Golelement {
        ActorRef m_actor;
        Vec2d m_start = Vec2d(0.f, 0.f);
        Vec2d m_position = Vec2d(0.f, 0.f);
        Vec2d m_velocity = Vec2d(0.f, 0.f);
        Vec2d m_pupil = Vec2d(0.5f, 0.5f);
        f32 m_depthOffset = 0.f;
        f32 m_angle = 0.f; // radians
        f32 m_time = 0.f;  // seconds of flight
        f32 m_depthTravel = 0.f;
        f32 m_fade = 1.f;
        u32 m_kind = 0;
        i32 m_bone = -1;
        i32 m_expelled = 0;
        i32 m_spinSign = 0; // 1: the angle decreases in flight
        i32 m_finished = 0;
    };

    Bor_GolemAIComponent() = default;
    ~Bor_GolemAIComponent() override = default;

    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;
    void onEvent(Event* event) override;

    const Bor_GolemAIComponent_Template* getGolemTemplate() const;

    void init();
    void addElement(u32 kind, SpawneeGenerator* generator, StringID bone, f32 depth);
    void changeState(u32 state);
    void processTrigger(EventTrigger* trigger);
    void processHit();
    void triggerTobbon(int open);
    void startExpulse(u32 kind, const Vec2d& velocity);
    void updateElement(f32 dt);
    // 1 when the flight is over.
    int updatePosBallistics(Golelement& piece, f32 dt);
    void UpdatePupil(f32 dt);
    Vec2d getPupilFactor(const Vec2d& eye, const Vec2d& player) const;
    void updateBossTobbon();
    void playAnim(StringID name);

    // The current weak point: 2 before any hit, 1 after one, 3 after two,
    // none after three.
    const ActorRef* currentTobbon() const;

    u32 getState() const { return m_state; }
    u32 getHitsTaken() const { return m_hitsTaken; }
    f32 getAttackTimer() const { return m_attackTimer; }
    f32 getWindUpTimer() const { return m_windUpTimer; }
    i32 isFaceShown() const { return m_faceShown; }
    i32 getMusicIndex() const { return m_musicIndex; }
    const SafeArray<Golelement>& getPieces() const { return m_pieces; }
    SafeArray<Golelement>& getPieces() { return m_pieces; }
    const ActorRef& getWeakPoint(u32 i) const { return m_weakPoints[i < 3 ? i : 0]; }
    i32 getWeakPointBone(u32 i) const { return m_weakPointBones[i < 3 ? i : 0]; }
    const SpawneeGenerator& getGenerator(u32 slot) const {
        return m_generators[slot < Bor_GolemAIComponent_Template::PieceCount ? slot : 0];
    }
    // Pieces still on the face, pieces in flight, pieces that have flown
    // (what the program's frame line and report count).
    u32 countAttached() const;
    u32 countFlying() const;
    u32 getPiecesFlown() const { return m_piecesFlown; }

private:
    void placeOnBone(Actor* actor, i32 bone, f32 depth, int withScale) const;
    f32 boneAngle(i32 bone) const;

    LinkComponent* m_linkComponent = nullptr;
    PolylineComponent* m_polylineComponent = nullptr;
    SafeArray<Golelement> m_pieces;
    u32 m_state = State_Waiting;
    f32 m_attackTimer = 0.f;
    f32 m_windUpTimer = 0.f;
    i32 m_initialised = 0;
    i32 m_faceShown = 0;
    u32 m_hitsTaken = 0;
    ActorRef m_weakPoints[3];
    i32 m_weakPointBones[3] = {-1, -1, -1};
    SpawneeGenerator m_generators[Bor_GolemAIComponent_Template::PieceCount];
    i32 m_musicIndex = -1;
    u32 m_piecesFlown = 0;
};

} // namespace ZOK
