#pragma once
// A large collectible tied to its spot by an elastic band. Taken by a player,
// the coin's picture (the actor's anim-light offset; the actor itself stays
// at its spot) follows the carrier, the band stretching between spot and
// picture; the coin is won (a heap of Glets for the carrier) when the band is
// stretched past the breaking distance or the carrying time runs out. A
// carrier that is hurt, dies or disappears first drops it, and the picture
// springs back to the spot. Once won it stays gone: the taken flag is kept
// with the runtime state (checkpoints), and a load with it set puts the coin
// straight into the taken state.
//
// Template (after the graphic template's fields), in order: Glet count (25),
// carry time limit (20 s; 0 counts as 0.01), band texture repeat (1), three
// unused floats (0.2, 0.2, 0.3), band blend mode (7), band texture (path),
// an unused float (2), pulse frequency at start and end (1, 2), pulse low
// and high scale at start (2, 2) and at end (0.5, 3), two unused floats
// (0.5, 0.1), carry offset (Vec2d), follow: speed blend (1), low and high
// speed (0, 1), low and high smoothing (0, 1); spring-back time (0.1 s) and
// overshoot (0.5), drop speed (10), breaking distance (20), band half-width
// (1), band middle width factor (0.5) and thinning length (5), band UV
// animation (Vec2d), fade-in and fade-out fractions (0, 0), band opacity (1).
//
// Instance data: the graphic component's, then the taken flag (int) in the
// checkpoint modes only (0x04, 0x08).
//
// Main thread only. The band is drawn from static arrays; a warm frame
// allocates nothing.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/display/AtlasDynamicObject.h"
#include "engine/display/GraphicComponent.h"

namespace ZOK {

class AnimLightComponent;
class FXControllerComponent;
class TweenComponent;

class Bor_SkullCoinComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_SkullCoinComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_SkullCoinComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    // The carry time limit as used: 0 (or less) counts as 0.01 s.
    f32 getCarryTimeLimit() const { return m_carryTime > 0.f ? m_carryTime : 0.01f; }

    u32 m_gletCount = 25;
    f32 m_carryTime = 20.f; // seconds
    f32 m_textureRepeat = 1.f;
    f32 m_unused4 = 0.2f;
    f32 m_unused5 = 0.2f;
    f32 m_unused6 = 0.3f;
    u32 m_blendMode = 7;
    Path m_texture;
    f32 m_unused9 = 2.f;
    f32 m_freqStart = 1.f;
    f32 m_freqEnd = 2.f;
    f32 m_lowStart = 2.f;
    f32 m_highStart = 2.f;
    f32 m_lowEnd = 0.5f;
    f32 m_highEnd = 3.f;
    f32 m_unused16 = 0.5f;
    f32 m_unused17 = 0.1f;
    Vec2d m_carryOffset;
    f32 m_followSpeedBlend = 1.f;
    f32 m_followLowSpeed = 0.f;
    f32 m_followHighSpeed = 1.f;
    f32 m_followLowBlend = 0.f;
    f32 m_followHighBlend = 1.f;
    f32 m_springTime = 0.1f; // seconds
    f32 m_springOvershoot = 0.5f;
    f32 m_dropSpeed = 10.f;
    f32 m_breakDistance = 20.f;
    f32 m_bandRadius = 1.f;
    f32 m_bandMiddleFactor = 0.5f;
    f32 m_bandThinLength = 5.f;
    Vec2d m_bandUVAnim;
    f32 m_fadeIn = 0.f;
    f32 m_fadeOut = 0.f;
    f32 m_bandAlpha = 1.f;
};

class Bor_SkullCoinComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SkullCoinComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SkullCoinComponent, MemoryId::mId_Factory)

public:
    enum State_t : i32 { State_Idle = 1, State_Won = 2, State_Returning = 3, State_Carried = 4, State_Taken = 5 };
    enum : u32 { BandQuads = 128, BandPoints = BandQuads + 1 };
    static constexpr u32 NoFx = 0xFFFFFFFFu;

    Bor_SkullCoinComponent() {}
    ~Bor_SkullCoinComponent() override {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onActorRemovedFromScene(Scene* scene, int destroy) override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;
    void Draw() override;

    // Only while idle: the spot and the carrier recorded; won at once with
    // instant non-zero, else carried; nothing more on a taken coin.
    void pickup(const ObjectRef& carrier, i32 instant);
    void resetState();
    void setState(State_t state);
    void setCurrentAnim(const StringID& anim);
    void setAlwaysActive(i32 on);

    // The band's outline for a spot-to-picture length: half-width at x
    // (0..length) for a band of half-width r, middle factor and thinning
    // length.
    static f32 bandHalfWidth(f32 x, f32 length, f32 r, f32 middleFactor, f32 thinLength);
    // The carried coin's pulse at a state time: frequency, low and high.
    static void pulse(const Bor_SkullCoinComponent_Template& tpl, f32 stateTime, f32& frequency, f32& low, f32& high);

    State_t getState() const { return m_state; }
    f32 getStateTime() const { return m_stateTime; }
    i32 isTaken() const { return m_taken; }
    const ObjectRef& getCarrier() const { return m_carrier; }
    const Vec2d& getPictureOffset() const { return m_pictureOffset; }
    const Vec2d& getPictureVelocity() const { return m_pictureVelocity; }
    f32 getBandIntensity() const { return m_bandIntensity; }
    const StringID& getCurrentAnim() const { return m_currentAnim; }
    u32 getStarFx() const { return m_starFx; }
    u32 getFollowFx() const { return m_followFx; }
    const AtlasDynamicObject& getBand() const { return m_band; }
    // A test's offset and velocity for the spring.
    void setPicture(const Vec2d& offset, const Vec2d& velocity) {
        m_pictureOffset = offset;
        m_pictureVelocity = velocity;
    }

private:
    const Bor_SkullCoinComponent_Template* getCoinTemplate() const;
    Vec3d getPicturePos() const;
    void stopEffects();
    void updateReturning(const Bor_SkullCoinComponent_Template& tpl, f32 dt);
    void updateCarried(const Bor_SkullCoinComponent_Template& tpl, f32 dt);
    void updateWon();
    void setScaleToMean();

    State_t m_state = State_Idle;
    f32 m_stateTime = 0.f; // seconds
    i32 m_taken = 0;
    ObjectRef m_carrier;
    Vec3d m_spotPos;
    i32 m_lastHitPoints = -1;
    Vec2d m_pictureOffset; // actor's local frame
    Vec2d m_pictureVelocity;
    f32 m_bandIntensity = 0.f;
    Vec3d m_smoothSpeed;
    Vec3d m_lastTarget;
    f32 m_carryTime = 0.f;
    u32 m_starFx = NoFx;
    u32 m_followFx = NoFx;
    StringID m_currentAnim;
    AtlasDynamicObject m_band;
    FXControllerComponent* m_fx = nullptr;
    AnimLightComponent* m_animLight = nullptr;
    TweenComponent* m_tween = nullptr;
};

} // namespace ZOK
