#pragma once
// A platform on water or mud that sinks while enough weight rests on it and
// floats back up when the weight is gone. It moves its actor vertically only,
// from its rest position (the tween's computed position when the actor has a
// tween, which then no longer places the actor, else the actor's initial
// position): each update covers a fraction of the way to the sink depth or
// back to the rest height (the step does not use the frame time). A sinking
// effect plays when sinking starts and a rising effect when rising starts,
// each stopped once the movement has settled within 0.001. Water that asks
// where the actor touches it (EventQueryWaterInfluence) gets a bone's world
// position.
//
// Bor_SinkingPlatformComponent_Template's record, in order: sink weight
// (0.94, total weight at or above which it sinks), sink speed (0.01,
// fraction of the remaining depth per update), weight step (0.25, modulus of
// the weight in the sinking speed factor; a step of 0 or less gives the
// factor 1), maximum sink depth (3), rise speed (0.02, fraction of the
// offset removed per update), water bone, sinking effect, rising effect
// (StringIDs). The component stores no field; nothing is kept in
// checkpoints. Who stands on it comes from the polyline component's weight
// when the actor has one, else from the stick and hang events (only with an
// object controller). Main thread only.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "game/platforms/Bor_PlatformLoads.h"

namespace ZOK {

class AnimLightComponent;
class FXControllerComponent;
class ObjectControllerComponent;
class PolylineComponent;
class TweenComponent;

class Bor_SinkingPlatformComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SinkingPlatformComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SinkingPlatformComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_sinkWeight = 0.94f;
    f32 m_sinkSpeed = 0.01f; // fraction of the remaining depth per update
    f32 m_weightStep = 0.25f;
    f32 m_maxSinkDepth = 3.f;
    f32 m_riseSpeed = 0.02f; // fraction of the offset per update
    StringID m_waterBone;
    StringID m_sinkFX;
    StringID m_riseFX;
};

class Bor_SinkingPlatformComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_SinkingPlatformComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_SinkingPlatformComponent, MemoryId::mId_Factory)

public:
    typedef Bor_PlatformLoad Load;
    typedef Bor_PlatformLoadList LoadList;
    static constexpr u32 NoFX = 0xFFFFFFFFu;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    // The weight resting on it now.
    f32 getTotalWeight() const;
    // The offset of the actor below (negative) its rest height.
    f32 getDepth() const;
    const LoadList& getLoads() const { return m_weights; }
    f32 getPreviousWeight() const { return m_previousWeight; }
    i32 getWaterBoneIndex() const { return m_waterBoneIndex; }
    u32 getSinkFXHandle() const { return m_sinkFXHandle; }
    u32 getRiseFXHandle() const { return m_riseFXHandle; }

private:
    const Bor_SinkingPlatformComponent_Template* getSinkingTemplate() const;
    Vec3d getRestPos() const;
    void playFX(const StringID& name, u32& handle);
    void stopFX(u32& handle);

    PolylineComponent* m_polyline = nullptr;
    AnimLightComponent* m_animLight = nullptr;
    TweenComponent* m_tween = nullptr;
    ObjectControllerComponent* m_objectController = nullptr;
    FXControllerComponent* m_fx = nullptr;
    LoadList m_weights;
    f32 m_previousWeight = 0.f;
    i32 m_waterBoneIndex = -1;
    u32 m_sinkFXHandle = NoFX;
    u32 m_riseFXHandle = NoFX;
};

} // namespace ZOK
