#pragma once
// The Drowzo: a sleepy creature that players squash by standing on it or by
// a punch of type 6. Chosen at load: the bubble kind (its template names a
// bubble actor) spawns bubbles from a bone while squashed and bounces
// players toward a point beside it; the geyser kind (a geyser on the actor)
// opens the geyser while squashed and closes it on release and bounces
// players with a BounceStim at a fixed angle; the plain kind only plays its
// animations. A full-size player (or, with the small-players field, any)
// standing on it, or the punch, makes its bubbles strong.
//
// Template record: the AIComponent fields, then idle, squash and squashed
// animations, squash time, bounce standers, bubble-kind bounce point, small
// players squash, bubble actor path, bubble bone, bubble interval,
// geyser-kind bounce angle, bounce type. Instance record (scene data,
// 0xC3), after the AIComponent's: the bubble lifetime (seconds). Nothing is
// kept in checkpoints. Main thread only.
#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

class EventStickOnPolyline;
class PunchStim;

class Bor_DrowzoAiComponent_Template : public AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_DrowzoAiComponent_Template, AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_DrowzoAiComponent_Template, MemoryId::mId_Factory)

public:
    Bor_DrowzoAiComponent_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    StringID m_idleAnim;
    StringID m_squashAnim;
    StringID m_squashedAnim;
    f32 m_squashTime = 1.f; // seconds squashed after the last player left
    i32 m_bounceStanders = 0;
    Vec2d m_bouncePoint = Vec2d(5.f, 5.f); // bubble kind, relative to the creature
    i32 m_smallPlayersSquash = 0;
    Path m_bubblePath;
    StringID m_bubbleBone;
    f32 m_bubbleInterval = 1.f; // seconds; 0: one bubble per squash
    Angle m_geyserBounceAngle;  // from the world x axis
    i32 m_bounceType = 2;
};

class Bor_DrowzoAiComponent : public AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DrowzoAiComponent, AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DrowzoAiComponent, MemoryId::mId_Factory)

public:
    enum State : i32 { State_Idle = 0, State_Squashed = 1 };
    enum Kind : i32 { Kind_Plain = 0, Kind_Bubble = 1, Kind_Geyser = 2 };
    static constexpr i32 SquashPunchType = 6;

    Bor_DrowzoAiComponent();
    ~Bor_DrowzoAiComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    void processStick(const EventStickOnPolyline* event);
    void processPunch(const PunchStim* stim);
    void sendBounce(const ActorRef& actor);
    void sendBounce_bubble(const ActorRef& actor) const;
    void sendBounce_geyser(const ActorRef& actor) const;
    Vec2d getBouncePos_bubble() const;
    // A bubble let go: the next re-squash spawns a new one.
    void forgetBubble(const Actor* bubble);

    i32 getState() const { return m_state; }
    i32 getKind() const { return m_kind; }
    i32 isStrong() const { return m_strong; }
    u32 getStanderCount() const { return m_standing.size(); }
    const ActorRef& getStander(u32 i) const { return m_standing[i]; }
    const ActorRef& getLastBubble() const { return m_lastBubble; }
    u32 getBubblesSpawned() const { return m_bubblesSpawned; }
    u32 getSquashes() const { return m_squashes; }
    u32 getBounces() const { return m_bounces; }

    f32 m_bubbleLifetime; // instance record: seconds, given to each bubble

protected:
    // A new bubble at the position, or null: the spawner's (tests give
    // their own).
    virtual Actor* makeBubble(const Vec3d& pos);

private:
    const Bor_DrowzoAiComponent_Template* getDrowzoTemplate() const;
    void startIdle();
    void updateIdle();
    void startSquashed();
    void startResquash();
    void updateSquashed(f32 dt);
    void update_bubble(f32 dt);
    void onSquash();
    void onResquash();
    void onRelease();
    void spawnBubble();
    void playAnim(const StringID& name);
    Vec3d bubbleSpawnPos() const;

    i32 m_state;
    SafeArray<ActorRef, 5, MemoryId::mId_SafeArray> m_standing;
    i32 m_strong;
    f32 m_squashTimer;
    i32 m_kind;
    SpawneeGenerator m_generator;
    i32 m_bubbleBoneIndex;
    ActorRef m_lastBubble;
    f32 m_bubbleTimer;
    ActorComponent* m_geyser;
    u32 m_bubblesSpawned; // for the closing report
    u32 m_squashes;
    u32 m_bounces; // bounces sent, for the closing report
};

} // namespace ZOK
