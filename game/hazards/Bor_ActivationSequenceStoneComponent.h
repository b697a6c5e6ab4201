#pragma once
// A stone of an activation sequence: a character standing on it becomes its
// activator (it accepts any sender of Bor_EventActivateStone) and, after the
// template's duration of accumulated time, the stone lights up and spawns
// its effect at a bone. It reports itself, its activator and its duration to
// its linked visual (Bor_ActivationSequenceVisualComponent) every update;
// the sequence's trigger marks it completed, after which it stops. It
// answers whether a character may activate it and passes a query for an
// empty stone on to its visual. The time is not reset when the activator
// changes.
//
// Bor_ActivationSequenceStoneComponent_Template's fields: effect path, effect
// bone, activation duration (seconds; 0 or less lights at the first occupied
// update). No instance record; nothing is kept at checkpoints. Main thread
// only.
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/display/UpdateInputCriteria.h"

namespace ZOK {

class AnimatedComponent;
class LinkComponent;

class Bor_ActivationSequenceStoneComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_ActivationSequenceStoneComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ActivationSequenceStoneComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    Path m_fxPath;                  // empty: no effect
    StringID m_fxBone;              // invalid: the actor's position
    f32 m_activationDuration = 2.f; // seconds
};

// The effect spawned by a stone or a trigger: made in the actor's scene at a
// bone of its animation (the actor's position without one), enabled, bound
// as the actor's child, and kept on that bone afterwards.
class Bor_ActivationSequenceFx {
public:
    void declare(Actor* owner, const Path& path);
    void spawn(Actor* owner, AnimatedComponent* anim, const Path& path, const StringID& bone);
    void follow(Actor* owner, AnimatedComponent* anim);
    const ActorRef& getActor() const { return m_fxActor; }

private:
    Vec3d position(Actor* owner, AnimatedComponent* anim) const;

    SpawneeGenerator m_generator;
    ActorRef m_fxActor;
    i32 m_boneIndex = -1;
};

class Bor_ActivationSequenceStoneComponent : public ActorComponent, public IUpdateAnimInputCriteria {
    ZOK_DECLARE_CLASS_CRC(Bor_ActivationSequenceStoneComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ActivationSequenceStoneComponent, MemoryId::mId_Factory)

public:
    static constexpr StringID OccupiedInput{0x20398249u};
    static constexpr StringID ProgressInput{0xA31CAB76u};
    static constexpr StringID CompletedInput{0xA01624EAu};

    Bor_ActivationSequenceStoneComponent() = default;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    void updateAnimInput() override;

    const Bor_ActivationSequenceStoneComponent_Template* getStoneTemplate() const;
    // Time over duration: 1 once lit, and for a duration of 0 or less.
    f32 getProgressRatio() const;
    // Lit: the activator stayed the duration; the effect follows its bone.
    bool isLit() const { return m_isLit; }
    const ActorRef& getActivator() const { return m_activator; }
    const ActorRef& getVisual() const { return m_visual; }
    f32 getActivationTime() const { return m_activationTime; }
    const ActorRef& getFxActor() const { return m_fx.getActor(); }

    bool m_isCompleted = false; // set by the trigger

private:
    LinkComponent* m_linkComponent = nullptr;
    AnimatedComponent* m_animComponent = nullptr;
    Bor_ActivationSequenceFx m_fx;
    ActorRef m_activator;
    ActorRef m_visual;
    f32 m_activationTime = 0.f; // seconds, 0 to the duration
    bool m_isLit = false;
};

} // namespace ZOK
