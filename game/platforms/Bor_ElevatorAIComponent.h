#pragma once
// The lift: a one-dimensional height with a speed, pushed up by its wheels
// (Bor_ElevatorWheelAIComponent), pulled down by a constant fall per
// update, bouncing at the bottom and resting a while at the top. The height
// drives an animation input, so the lift moves through its animation. The
// monster (Bor_ElevatorMonsterAIComponent) hits it; each hit changes its set
// of animations and the third breaks it for good.
//
// Template record: top rest time, lowest and highest speed, bottom bounce
// factor, pursuit start, fall per update, hit speed, top height, then the
// pushes of the hit levels 0 to 2. No instance record; nothing is kept in
// checkpoints. The fall is per update, as the data gives it, not per
// second. Main thread only.
#include "core/math/Vec2d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/animation/AnimSkeleton.h"

namespace ZOK {

class AnimatedComponent;
class PolylineComponent;
class SoundComponent;

class Bor_ElevatorAIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ElevatorAIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ElevatorAIComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_topRestTime = 3.f;    // seconds
    f32 m_minSpeed = -8.f;      // height units per second
    f32 m_maxSpeed = 3.f;       // height units per second
    f32 m_bounceFactor = 0.3f;  // of the landing speed
    f32 m_pursuitStart = 0.05f; // fraction of the top height
    f32 m_fall = 0.06f;         // speed lost per update above the bottom
    f32 m_hitSpeed = 5.f;       // speed a monster hit gives
    f32 m_topHeight = 43.f;
    f32 m_push[3] = {1.f, 2.f, 3.f}; // speed added by a wheel hit of level 0, 1, 2
};

class Bor_ElevatorAIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ElevatorAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ElevatorAIComponent, MemoryId::mId_Factory)

public:
    enum State : i32 {
        State_Intact = 0,
        State_FirstHit = 1,
        State_HitOnce = 2,
        State_SecondHit = 3,
        State_HitTwice = 4,
        State_ThirdHit = 5,
        State_Broken = 7
    };
    static constexpr u32 DetectBoneName = 0xB9A09969u;
    static constexpr u32 HeightInput = 0xBF5D98ACu;
    static constexpr u32 HitShake = 0xB54C0AB4u;
    static constexpr u32 HitOnceAnim = 0x08C71C17u;  // set entering state 2
    static constexpr u32 HitTwiceAnim = 0x034A931Du; // set entering state 4
    // By state 0, 2, 4: the hit, bump and landing animations.
    static constexpr u32 HitAnims[3] = {0xEA598364u, 0x7FD1577Fu, 0x4716AD1Du};
    static constexpr u32 BumpAnims[3] = {0xD0A41E48u, 0x356E3EA2u, 0x830501C2u};
    static constexpr u32 LandingAnims[3] = {0xED947296u, 0xBB49741Au, 0xDD30739Au};
    // Height changes below this speed do not bounce or rest.
    static constexpr f32 MinBounceSpeed = 0.5f;
    static constexpr f32 MinBumpSpeed = 0.01f;

    Bor_ElevatorAIComponent();

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void Update(f32 dt) override;

    // speed += the push of that hit level; other kinds add nothing.
    void addForce(u32 kind);
    // The monster's hit, applied at the next update.
    void hit() { m_hit = 1; }
    Vec2d getBoneDetectPos() const;
    bool getLaunchPursuit() const;

    f32 getHeight() const { return m_height; }
    f32 getSpeed() const { return m_speed; }
    i32 getState() const { return m_state; }
    bool isResting() const { return m_topRest != 0; }
    f32 getSoundSpeed() const { return m_soundSpeed; }
    static const char* getStateName(i32 state);

private:
    const Bor_ElevatorAIComponent_Template* getElevatorTemplate() const;
    void updateAnimations();
    void playAnim(u32 name, bool restart);
    void setSoundSpeed(f32 speed);

    AnimatedComponent* m_animated;
    SoundComponent* m_sound;
    PolylineComponent* m_polyline;
    f32 m_height;
    f32 m_previousHeight;
    f32 m_speed;
    BoneID m_detectBone;
    i32 m_state;
    i32 m_hit;
    i32 m_bump;
    Vec2d m_bonePos;
    Vec2d m_previousBonePos;
    f32 m_lastWeight;
    i32 m_topRest;
    f32 m_topRestTimer;
    f32 m_soundSpeed; // the last value of the sound input "Speed"
};

} // namespace ZOK
