#pragma once
// An action: one elementary step of a behaviour. It plays its animation when
// it becomes current, may move the actor by the animation's root motion
// (with the polyline mover disabled meanwhile, stopping against walls once a
// short grace after activation has run) and tells its behaviour when it is
// finished, at the latest when the animation reaches its end marker.
//
// AIAction_Template is the shared cooked half; its fields, in serialised
// order: animation, end marker, root-motion flag, finish-on-stick flag,
// root-motion scale, obstacle grace (seconds). It is a polymorphic member of
// its behaviour's template (its class CRC under "NAME", read through the AI
// action factory).
//
// Main thread only; nothing is allocated per frame.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/object/IRTTIObject.h"
#include "engine/object/Pickable.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class Actor;
class AIAction;
class AIBehavior;
class AIComponent;
class AnimatedComponent;
class AnimLightComponent;
class CSerializerObject;
class Event;
class FXControllerComponent;
class StickToPolylinePhysComponent;
struct SCollidableContact;

class AIAction_Template : public TemplateObjBase {
    // The root of the action templates' ancestry: its is-class function
    // stops here.
    ZOK_DECLARE_CLASS_CRC(AIAction_Template, IRTTIObject)

public:
    static constexpr u32 DefaultEndMarker = 0xD8A62641u;

    AIAction_Template()
        : m_animName(), m_endMarker(DefaultEndMarker), m_useRootPos(0), m_finishOnStick(1), m_rootDeltaScale(1.f, 1.f),
          m_obstacleIgnoreTime(0.05f) {}
    ~AIAction_Template() override {}
    // None in the base: each kind makes its own.
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // The object's group around SerializeImpl (kinds add only fields).
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The action this template describes (memory category 26); none in the
    // base.
    virtual AIAction* createAIAction() const { return nullptr; }

    // An action template held by another template: its class CRC under
    // "NAME", then its fields, made through the actors manager's AI action
    // factory (the serializer's own when there is no manager).
    static void SerializeMember(CSerializerObject* serializer, AIAction_Template*& member, ESerializeFlags flags);

    StringID m_animName;      // played on activation; invalid or "-": none
    StringID m_endMarker;     // the marker that ends the action
    i32 m_useRootPos;         // root motion moves the actor
    i32 m_finishOnStick;      // blocked root motion that sticks the mover finishes the action
    Vec2d m_rootDeltaScale;   // per axis
    f32 m_obstacleIgnoreTime; // seconds after activation when blocking contacts are not acted on
};

class AIAction : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(AIAction, IRTTIObject)

public:
    AIAction();
    ~AIAction() override {}
    // None in the base: each kind makes its own.
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    AIAction(const AIAction&) = delete;
    AIAction& operator=(const AIAction&) = delete;

    // --- operations, in slot order ---
    // Registers the owner AI component (not the action) for the actor's
    // animation markers, so that they reach the current action through it.
    virtual void onActorLoaded(Pickable::HotReloadType type);
    virtual void onResourceReady() {}
    virtual void validate(int& valid) {}
    virtual void onActorBecomeActive() {}
    virtual void onActorBecomeInactive() {}
    virtual void onForceMove() {}
    // The root-motion step (updatePosition).
    virtual void update(f32 dt);
    // The end marker finishes the action.
    virtual void onEvent(Event* event);
    virtual void updateAnimInputs() {}
    virtual void updateSoundInputs() {}
    virtual void updateFxInputs() {}
    // Root motion as the template asks, the obstacle grace restarted, the
    // animation played.
    virtual void onActivate();
    // Root motion off (the mover enabled again when it was used).
    virtual void onDeactivate();
    // The behaviour's onActionFinished.
    virtual void onEndMarkerReached();

    // --- set-up ---
    // Stores the three, caches the animation, effect and mover components
    // and runs onActorLoaded(0).
    void init(Actor* actor, AIComponent* component, AIBehavior* behavior);

    // --- animation ---
    // Nothing for the invalid id or "-"; otherwise setAnim(anim, all bits)
    // on the animated component, else on the animation player.
    void playAction(const StringID& anim);
    // The animated component's isAnimToPlayFinished, else the animation
    // player's isSubAnimFinished, else 0.
    int isAnimFinished() const;

    // --- root motion ---
    // Nothing when already so. With the template's root motion and a mover:
    // on stops it (speed and force cleared) and disables it, off enables it.
    void activateRootPos(int on);
    // The frame's root delta (turned by the actor's angle, scaled per axis)
    // moves the actor: freely without a mover; with one, swept against the
    // environment and stopped against the nearest blocking contact once the
    // grace has run.
    void updatePosition(f32 dt);
    // Whether a swept contact blocks the move: the contact's polyline edge
    // and its material, as the AI utilities judge them for this mover.
    int isContactBlockingObstacle(const Vec2d& move, const SCollidableContact& contact, f32 angle) const;

    // --- state ---
    const AIAction_Template* getTemplate() const { return m_template; }
    void setTemplate(const AIAction_Template* tpl) { m_template = tpl; }
    Actor* getActor() const { return m_actor; }
    AIComponent* getAIComponent() const { return m_aiComponent; }
    AIBehavior* getAIBehavior() const { return m_aiBehavior; }
    AnimLightComponent* getAnimLightComponent() const { return m_animLightComponent; }
    AnimatedComponent* getAnimatedComponent() const { return m_animatedComponent; }
    FXControllerComponent* getFXControllerComponent() const { return m_fxControllerComponent; }
    StickToPolylinePhysComponent* getPhysComponent() const { return m_physComponent; }
    int isRootPosActive() const { return m_rootPosActive; }
    f32 getObstacleTimer() const { return m_obstacleTimer; }

protected:
    // The frame's root motion: the animation player's root delta when it
    // can give one (false otherwise).
    virtual bool fetchRootDelta(Vec2d& delta) const;
    // The template's fields, or the defaults without a template.
    const AIAction_Template& getTemplateOrDefaults() const;

    AnimLightComponent* m_animLightComponent;
    AnimatedComponent* m_animatedComponent;
    FXControllerComponent* m_fxControllerComponent;
    StickToPolylinePhysComponent* m_physComponent;
    Actor* m_actor;
    AIComponent* m_aiComponent;
    AIBehavior* m_aiBehavior;
    int m_rootPosActive;
    f32 m_obstacleTimer;
    const AIAction_Template* m_template;
};

} // namespace ZOK
