#pragma once
// Soft collision: a component embeds one (and its template in the
// component's template) to push the other actors of its depth layer gently
// away from its owner. It answers Bor_EventQueryAIData with its radius, so
// that other soft bodies see it, and once a frame it sends each overlapping
// neighbour a Bor_EventAddSoftCollForce: radially (or along the
// neighbour's ground) when the owner stands upright, sideways when it
// clings to a wall, nothing when it hangs upside down. A neighbour that
// already moves away is pushed a little less.
//
// Bor_SoftCollision_Template is read as a nested object of its owner's
// template: radius, speed normaliser, strength, offset (kept, unused).
//
// Main thread only: the neighbour list is one shared array, refilled by
// every update.
#include "core/math/Vec2d.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class Actor;
class ActorComponent;
class AnimLightComponent;
class CSerializerObject;
class Event;

class Bor_SoftCollision_Template {
public:
    virtual ~Bor_SoftCollision_Template() {}

    // The object's group, then the fields in order.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    f32 m_radius = 1.f;          // before the owner's vertical scale
    f32 m_speedNormalizer = 5.f; // speed away at which the push is reduced most
    f32 m_strength = 100.f;      // push at zero distance
    Vec2d m_offset = Vec2d(0.f, 0.f);
};

class Bor_SoftCollision {
public:
    enum Orientation {
        Orientation_PushLeft = 0,  // on a wall, canonised angle >= 0: push toward -x
        Orientation_PushRight = 1, // on a wall, angle < 0: push toward +x
        Orientation_Radial = 2,    // upright: away from the owner or along the neighbour's ground
        Orientation_None = 3,      // upside down: no push
    };
    // The largest share of its push a neighbour moving away loses.
    static constexpr f32 MaxAwayReduction = 0.1f;

    virtual ~Bor_SoftCollision() {}

    // Binds the template and the owner's actor, and registers the owner
    // (which forwards its events here) for Bor_EventQueryAIData.
    void init(const Bor_SoftCollision_Template* tpl, ActorComponent* owner);
    // Bor_EventQueryAIData: its radius answer is the scaled radius.
    void onEvent(Event* event) const;
    // 0 when disabled, else the radius times the actor's vertical scale.
    f32 getScaledRadius() const;
    // The push to every overlapping neighbour of the layer.
    void update() const;
    // The force law for one neighbour; false when it gets no push. center
    // is not read: distances are from the actor's position.
    bool computeForce(const Vec2d& center, f32 radius, Orientation orientation, Actor* other, Vec2d& outForce) const;
    // The stance that a body turned by angle pushes with.
    static Orientation getOrientation(f32 angle);

    void setDisabled(int disabled) { m_disabled = disabled ? 1 : 0; }
    int isDisabled() const { return m_disabled; }
    const Bor_SoftCollision_Template* getTemplate() const { return m_template; }
    Actor* getActor() const { return m_actor; }

private:
    const Bor_SoftCollision_Template* m_template = nullptr;
    Actor* m_actor = nullptr;
    AnimLightComponent* m_animComponent = nullptr; // may stay null
    int m_disabled = 0;
    f32 m_radius = 0.f;
};

} // namespace ZOK
