#pragma once
// The body parts of a snake (Bor_SnakeAIComponent) and their templates.
// A part is a plain polymorphic object owned by the snake: it knows its
// place in the chain, is placed by the snake on the head's trajectory, adds
// its outline to the snake's collision polyline, takes hits with its own
// health, plays hit and death animations and, when it dies, may leave the
// body and fly off until it is off screen (DestructibleBodyPart).
//
//   BodyPartBase <- BodyPart <- DestructibleBodyPart; BodyPartBase <- BodyPartSprite
//   (the same tree of _Template classes; the morays add their own on BodyPart)
//
// Template records, each after its base's:
// - BodyPartBase_Template: length (before the actor's scale);
// - BodyPart_Template: actor renderer, sprite renderer (one object group
//   each), health (-1: never damaged), remove on death (1), damages per hit
//   level (array of u32, {5, 25, 50, 100}), back-side hit animation, hit
//   animation, death animation;
// - DestructibleBodyPart_Template: keep alive on death, launch min and max
//   (x, y and depth speeds), least depth speed, depth deceleration, downward
//   acceleration, flight reference time, depth speed sign (0 random), spin
//   (radians per second), launch scale ((0, 0): none), fade duration, fade
//   start (0 or less: no fade), reward event (class under "NAME");
// - BodyPartSprite_Template: one sprite renderer.
// Templates and parts are made by class CRC through BodyPartFactory_Template
// and BodyPartFactory; a part is made by its template's createBodyPart
// (memory category 26).
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "game/bosses/Bor_SnakeBodyPartRenderer.h"

namespace ZOK {

class Actor;
class AtlasDynamicObject;
class Bor_EventSpawnReward;
class Bor_SnakeAIComponent;
class BodyPartBase;
class CSerializerObject;
class Event;
class HitStim;
class PolyLine;

// Render kinds of a part.
enum BodyPartRenderKind : i32 { BodyPartRender_None = 0, BodyPartRender_Actor = 1, BodyPartRender_Sprite = 2 };

class BodyPartBase_Template : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(BodyPartBase_Template, IRTTIObject)

public:
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags) { SerializeImpl(serializer, flags); }
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    // The matching part (memory category 26).
    virtual BodyPartBase* createBodyPart() const = 0;
    virtual void onTemplateLoaded() {}
    // Whether parts of this template add points to the snake's outline.
    virtual bool usePolyline() const { return false; }

    f32 m_length = 0.f; // along the trajectory, before the actor's scale
};

class BodyPartSprite_Template : public BodyPartBase_Template {
    ZOK_DECLARE_CLASS_CRC(BodyPartSprite_Template, BodyPartBase_Template)
    ZOK_DECLARE_CREATE_NEW(BodyPartSprite_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BodyPartBase* createBodyPart() const override;
    bool usePolyline() const override;

    BodyPartSpriteRenderer_Template m_sprite;
};

class BodyPart_Template : public BodyPartBase_Template {
    ZOK_DECLARE_CLASS_CRC(BodyPart_Template, BodyPartBase_Template)
    ZOK_DECLARE_CREATE_NEW(BodyPart_Template, MemoryId::mId_Factory)

public:
    // The AI framework's hit levels.
    static constexpr u32 HitLevels = 4;

    BodyPart_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BodyPartBase* createBodyPart() const override;
    bool usePolyline() const override;
    // 1 (actor) when the actor renderer names an actor, else 2 (sprite).
    i32 getRenderKind() const;

    BodyPartActorRenderer_Template m_actorRenderer;
    BodyPartSpriteRenderer_Template m_spriteRenderer;
    i32 m_health = -1;       // negative: never damaged
    i32 m_removeOnDeath = 1; // the snake may remove the destroyed part
    Vector<u32> m_damages;   // per hit level
    StringID m_backHitAnim;  // a hit on the back side of the outline
    StringID m_hitAnim;
    StringID m_deathAnim;
};

class DestructibleBodyPart_Template : public BodyPart_Template {
    ZOK_DECLARE_CLASS_CRC(DestructibleBodyPart_Template, BodyPart_Template)
    ZOK_DECLARE_CREATE_NEW(DestructibleBodyPart_Template, MemoryId::mId_Factory)

public:
    DestructibleBodyPart_Template() = default;
    ~DestructibleBodyPart_Template() override;
    DestructibleBodyPart_Template(const DestructibleBodyPart_Template&) = delete;
    DestructibleBodyPart_Template& operator=(const DestructibleBodyPart_Template&) = delete;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BodyPartBase* createBodyPart() const override;

    i32 m_keepAliveOnDeath = 0;
    Vec3d m_launchMin = Vec3d(1.f, 1.f, 15.f); // x speed, y speed, depth speed
    Vec3d m_launchMax = Vec3d(2.f, 2.f, 20.f);
    f32 m_minDepthSpeed = 7.f;                     // least magnitude reached by slowing down
    f32 m_depthDeceleration = 20.f;                // per second
    f32 m_gravity = 0.1f;                          // downward acceleration
    f32 m_flightTime = 5.f;                        // seconds; the fade counts from the launch within it
    i32 m_depthSpeedSign = 0;                      // 0 random, above 0 as drawn, below 0 reversed
    f32 m_spin = 0.f;                              // radians per second
    Vec2d m_launchScale;                           // (0, 0): none
    f32 m_fadeDuration = 0.f;                      // seconds
    f32 m_fadeStart = -1.f;                        // seconds after the launch; 0 or less: no fade
    Bor_EventSpawnReward* m_rewardEvent = nullptr; // owned; null when none
};

class BodyPartBase : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(BodyPartBase, IRTTIObject)

public:
    static constexpr u32 NoIndex = 0xFFFFFFFFu;

    virtual void onInit() {}
    virtual void onBecomeActive() {}
    virtual void clear() {}
    virtual bool validate() { return true; }
    virtual void update(f32 dt) {}
    virtual void onEvent(Event* event) {}
    virtual void positionOnTrajectory(const Vec3d& pos, f32 angle) {}
    virtual void onTrajectoryUpdate() {}
    virtual void addPolylinePoints_sprite(PolyLine& polyline) {}
    virtual void addOtherPolylinePoints_sprite(PolyLine& polyline) {}
    virtual void draw_sprite(AtlasDynamicObject& atlas) {}
    virtual AABB getAABB() const { return AABB(); }

    const BodyPartBase_Template* m_template = nullptr;
    Actor* m_ownerActor = nullptr; // the snake's head actor
    Bor_SnakeAIComponent* m_ownerComponent = nullptr;
    u32 m_index = NoIndex; // 0 next to the head
    f32 m_scaledLength = 0.f;
    i32 m_renderKind = BodyPartRender_None;
};

class BodyPartSprite : public BodyPartBase {
    ZOK_DECLARE_CLASS_CRC(BodyPartSprite, BodyPartBase)
    ZOK_DECLARE_CREATE_NEW(BodyPartSprite, MemoryId::mId_System)

public:
    BodyPartSprite() { m_renderKind = BodyPartRender_Sprite; }
    void onInit() override;
    void update(f32 dt) override { m_renderer.update(dt); }
    void positionOnTrajectory(const Vec3d& pos, f32 angle) override {
        m_renderer.positionOnTrajectory(pos, angle, this);
    }
    void addPolylinePoints_sprite(PolyLine& polyline) override { m_renderer.addPolylinePoints(polyline, this); }
    void addOtherPolylinePoints_sprite(PolyLine& polyline) override {
        m_renderer.addOtherPolylinePoints(polyline, this);
    }
    void draw_sprite(AtlasDynamicObject& atlas) override { m_renderer.draw(atlas, this); }
    AABB getAABB() const override { return m_renderer.getAABB(this); }

    BodyPartSpriteRenderer m_renderer;
};

class BodyPart : public BodyPartBase {
    ZOK_DECLARE_CLASS_CRC(BodyPart, BodyPartBase)
    ZOK_DECLARE_CREATE_NEW(BodyPart, MemoryId::mId_System)

public:
    void onInit() override;
    void onBecomeActive() override;
    void clear() override;
    bool validate() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void positionOnTrajectory(const Vec3d& pos, f32 angle) override;
    void addPolylinePoints_sprite(PolyLine& polyline) override;
    void addOtherPolylinePoints_sprite(PolyLine& polyline) override;
    void draw_sprite(AtlasDynamicObject& atlas) override;
    AABB getAABB() const override;

    // Health and animations; whether the hit counts as handled.
    virtual bool receiveHit(HitStim* stim, int otherSide);
    virtual bool processHitStim(HitStim*) { return false; }
    virtual bool removeAndKeepAliveOnDeath() { return false; }
    virtual void startKeepAlive();
    // True when the keep-alive is over.
    virtual bool updateKeepAlive(f32) { return true; }
    virtual void onAnimFinished();
    // A new actor from the renderer's spawnee generator in the snake's
    // scene, at its position, angle 0.
    virtual Actor* createBodyPart();
    virtual Actor* spawnBodyPart();

    // The renderer's playAnim(id, restart); the current animation on success.
    bool playAnim(const StringID& id);
    const BodyPart_Template* getPartTemplate() const;
    BodyPartRenderer* getRenderer() const { return m_renderer; }

    i32 m_health = -1;
    i32 m_destroyRequested = 0;
    u32 m_forwardStart = NoIndex;
    u32 m_forwardEnd = NoIndex;
    u32 m_backStart = NoIndex;
    u32 m_backEnd = NoIndex;
    BodyPartRenderer* m_renderer = nullptr; // one of the two below
    StringID m_currentAnim;
    BodyPartActorRenderer m_actorRenderer;
    BodyPartSpriteRenderer m_spriteRenderer;
};

class DestructibleBodyPart : public BodyPart {
    ZOK_DECLARE_CLASS_CRC(DestructibleBodyPart, BodyPart)
    ZOK_DECLARE_CREATE_NEW(DestructibleBodyPart, MemoryId::mId_System)

public:
    DestructibleBodyPart() = default;
    ~DestructibleBodyPart() override;
    DestructibleBodyPart(const DestructibleBodyPart&) = delete;
    DestructibleBodyPart& operator=(const DestructibleBodyPart&) = delete;

    void onInit() override;
    bool receiveHit(HitStim* stim, int otherSide) override;
    bool removeAndKeepAliveOnDeath() override;
    // The flight: true once the part is off screen (or never flew).
    bool updateKeepAlive(f32 dt) override;

    const DestructibleBodyPart_Template* getDestructibleTemplate() const;

    i32 m_flying = 0;
    Vec2d m_velocity;
    f32 m_depthSpeed = 0.f;
    f32 m_timeLeft = 0.f;
    Bor_EventSpawnReward* m_rewardEvent = nullptr; // owned
};

} // namespace ZOK
