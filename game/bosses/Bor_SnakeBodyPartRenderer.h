#pragma once
// How a snake body part shows itself. A part holds one renderer of each kind
// by value and uses the one its render kind names:
// - BodyPartActorRenderer spawns an actor of its own from a path and moves,
//   turns, scales, flips and animates it; the part's outline then comes
//   from two animation polylines of that actor;
// - BodyPartSpriteRenderer keeps a position and an angle and adds one quad
//   a frame to the snake's atlas, cycling through atlas frames; its outline
//   comes from two point lists of its template.
//
// Part space: x across the body, y along it, in units of the owner actor's
// scale; +y points toward the head. A flipped owner mirrors x before the
// rotation. The templates have no class identity: each is one object group
// inside its part template's record.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializeFlags.h"
#include "engine/actors/Spawner.h"
#include "gameplay/anim/AnimationAtlas.h"

namespace ZOK {

class Actor;
class AnimLightComponent;
class AnimatedComponent;
class AtlasDynamicObject;
class BodyPartBase;
class CSerializerObject;
class PolyLine;

class BodyPartRenderer {
public:
    virtual ~BodyPartRenderer() {}
    virtual void clear() {}
    virtual void startKeepAlive() {}
    virtual bool validate() { return true; }
    virtual void update(f32 dt) {}
    virtual void positionOnTrajectory(const Vec3d& pos, f32 angle, const BodyPartBase* part) = 0;
    virtual AABB getAABB(const BodyPartBase* part) const = 0;
    virtual bool playAnim(const StringID& id, int restart) = 0;
    virtual bool isAnimFinished() = 0;
    virtual bool isAnimLooped() = 0;
    virtual const Vec3d& getPos() const = 0;
    virtual void setPos(const Vec3d& pos) = 0;
    // The same answer as getPos.
    virtual const Vec3d& getCurrentPos() const { return getPos(); }
    virtual void set2DPos(const Vec2d& pos) = 0;
    virtual f32 getAngle() const = 0;
    virtual void setAngle(f32 angle) = 0;
};

class BodyPartActorRenderer_Template {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    Path m_actorPath;           // empty: the part is a sprite part
    StringID m_backPolyline;    // invalid: the polyline on the way back up the body
    StringID m_forwardPolyline; // invalid: the polyline on the way down
    StringID m_animEndMarker;   // invalid: a marker that ends the part's animation
};

class BodyPartActorRenderer : public BodyPartRenderer {
public:
    // Keeps the template and declares the spawned template with the
    // spawner (made when missing) for the owner actor.
    void onInit(const BodyPartActorRenderer_Template* tpl, const BodyPartBase* part);

    // The spawned actor, when it still exists, stops being always active
    // and is asked to destroy itself.
    void clear() override;
    void startKeepAlive() override;
    // Resolves the spawned actor and its animation components: true only
    // with a loaded animation component.
    bool validate() override;
    void positionOnTrajectory(const Vec3d& pos, f32 angle, const BodyPartBase* part) override;
    AABB getAABB(const BodyPartBase* part) const override;
    bool playAnim(const StringID& id, int restart) override;
    bool isAnimFinished() override;
    bool isAnimLooped() override;
    const Vec3d& getPos() const override;
    void setPos(const Vec3d& pos) override;
    void set2DPos(const Vec2d& pos) override;
    f32 getAngle() const override;
    void setAngle(f32 angle) override;

    const BodyPartActorRenderer_Template* getTemplate() const { return m_template; }
    SpawneeGenerator& getSpawneeGenerator() { return m_generator; }
    void setSpawnedActor(const ObjectRef& ref) { m_spawnedRef = ref; }
    const ObjectRef& getSpawnedRef() const { return m_spawnedRef; }
    // As refreshed by the last validate.
    Actor* getActor() const { return m_actor; }
    AnimLightComponent* getAnimComponent() const { return m_anim; }
    AnimatedComponent* getAnimatedComponent() const { return m_animated; }

private:
    const BodyPartActorRenderer_Template* m_template = nullptr;
    SpawneeGenerator m_generator;
    ObjectRef m_spawnedRef;
    Actor* m_actor = nullptr;
    AnimLightComponent* m_anim = nullptr;
    AnimatedComponent* m_animated = nullptr;
    Vec3d m_noPos; // answered while there is no actor
};

class BodyPartSpriteRenderer_Template {
public:
    typedef Vector<Vec2d> PointList;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    AnimationAtlas m_atlas;
    AABB m_quad = AABB(Vec2d(-0.5f, -1.f), Vec2d(0.5f, 0.f)); // part space, before the scale
    Color m_color = Color(1.f, 1.f, 1.f, 1.f);
    PointList m_forwardPoints; // outline on the way down the body, part space
    PointList m_backPoints;    // outline on the way back up
};

class BodyPartSpriteRenderer : public BodyPartRenderer {
public:
    void onInit(const BodyPartSpriteRenderer_Template* tpl);

    void update(f32 dt) override;
    void positionOnTrajectory(const Vec3d& pos, f32 angle, const BodyPartBase* part) override;
    AABB getAABB(const BodyPartBase* part) const override;
    // Succeeds without effect: sprite hit animations never block anything.
    bool playAnim(const StringID&, int) override { return true; }
    bool isAnimFinished() override { return false; }
    bool isAnimLooped() override { return true; }
    const Vec3d& getPos() const override { return m_pos; }
    void setPos(const Vec3d& pos) override { m_pos = pos; }
    void set2DPos(const Vec2d& pos) override {
        m_pos.x = pos.x;
        m_pos.y = pos.y;
    }
    f32 getAngle() const override { return m_angle; }
    void setAngle(f32 angle) override { m_angle = angle; }

    // One quad of the player's current cell at the stored depth.
    void draw(AtlasDynamicObject& atlas, const BodyPartBase* part) const;
    // Appends the template's forward (back) points, transformed; the index
    // of the last point added, or the point count when none was.
    u32 addPolylinePoints(PolyLine& polyline, const BodyPartBase* part) const;
    u32 addOtherPolylinePoints(PolyLine& polyline, const BodyPartBase* part) const;

    // A point of part space in the world.
    Vec2d transform(const Vec2d& local, const BodyPartBase* part) const;
    // The engine's packed colour: red in bits 24-31 ... alpha in 0-7.
    static u32 packColor(const Color& color);

    const BodyPartSpriteRenderer_Template* getTemplate() const { return m_template; }
    const AnimationAtlasPlayer& getPlayer() const { return m_player; }
    Color m_color = Color(1.f, 1.f, 1.f, 1.f);

private:
    u32 addPoints(PolyLine& polyline, const BodyPartSpriteRenderer_Template::PointList& points,
                  const BodyPartBase* part) const;

    const BodyPartSpriteRenderer_Template* m_template = nullptr;
    Vec3d m_pos;
    f32 m_angle = 0.f;
    AnimationAtlasPlayer m_player;
};

} // namespace ZOK
