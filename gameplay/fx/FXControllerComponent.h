#pragma once
// The effect controller of an actor: starts the named sounds and particle
// effects of its template (FXControl records) on the actor's sound
// component and effect bank, on calls from gameplay code and on animation
// markers, and keeps each started effect in a slot whose index is the
// effect's handle. Callers move, turn, attach, query and stop the effect
// through the handle. Besides its own table it plays feedback effects
// chosen by the feedback manager from actor and material tags, a default
// effect while the actor is active and a trigger effect while the actor is
// triggered.
//
// Template record: the controls (count, then each in its object block),
// the trigger effect's name, the default effect's name. Instance record:
// the triggered flag, in checkpoint modes only.
//
// Main thread only.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/feedback/FXControl.h"

namespace ZOK {

class AnimLightComponent;
class FeedbackFXManager;
class FxBankComponent;
class FxDescriptor_Template;
class GameMaterial_Template;
class SoundComponent;
class SoundDescriptor_Template;
class ZOK_ParticleGenerator;

// A control count read from the data is checked against the bytes left.
namespace SerializerDetail {
template <>
struct MinBytes<FXControl> {
    static constexpr u32 value = FXControl::MinStreamBytes;
};
} // namespace SerializerDetail

// The calls the controller makes on the sound component and the effect
// bank. The default forwards to the components; a test hands its own to
// the controller (setServices) to record them.
class FXControllerServices {
public:
    virtual ~FXControllerServices() {}
    virtual u32 playSound(SoundComponent* sound, const StringID& name, u32 bone, const SoundDescriptor_Template* tpl,
                          const StringID& category);
    virtual void stopSound(SoundComponent* sound, u32 handle, int onlyFlagged);
    virtual bool isSoundPlaying(const SoundComponent* sound, u32 handle);
    virtual void setSoundPos(SoundComponent* sound, u32 handle, const Vec3d& pos);
    virtual void attachSoundToBone(SoundComponent* sound, u32 handle, u32 bone);
    virtual u32 playFx(FxBankComponent* bank, const StringID& name, u32 bone, int boneOrient, int onBase,
                       int actorSpeed, int actorOrient, f32 timeScale, const FxDescriptor_Template* tpl);
    virtual void stopFx(FxBankComponent* bank, u32 handle);
    virtual bool isFxPlaying(const FxBankComponent* bank, u32 handle);
    virtual void setFxPos(FxBankComponent* bank, u32 handle, const Vec3d& pos);
    virtual void setFxAngle(FxBankComponent* bank, u32 handle, f32 angle);
    virtual void attachFxToBone(FxBankComponent* bank, u32 handle, u32 bone);
    virtual StringID getFxInstanceName(const FxBankComponent* bank, u32 handle);
    virtual ZOK_ParticleGenerator* getFxGenerator(const FxBankComponent* bank, u32 handle);

    // The services of every controller without its own.
    static FXControllerServices& defaults();
};

class FXControllerComponent_Template;

class FXControllerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(FXControllerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(FXControllerComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 InvalidHandle = 0xFFFFFFFFu;
    static constexpr u32 MaxSlots = 21;

    // A stop-list entry: an effect to stop when its animation ends.
    struct Fx {
        StringID m_name;
        StringID m_animName;
        u32 m_handle;
    };

    // One slot; free with a null control.
    struct FXInstance {
        const FXControl* m_control = nullptr;
        u32 m_soundHandle = InvalidHandle;
        Vector<u32> m_soundHandles;
        u32 m_fxHandle = InvalidHandle;
        Vector<u32> m_fxHandles;
        void clear();
    };

    FXControllerComponent();
    ~FXControllerComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // While any slot plays.
    bool keepAlive() const override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onEvent(Event* event) override;
    void onUnloadResources() override;
    void onResourceReady() override;

    // Starts the table effect of that name (no animation: neither play-once
    // nor stop-on-end). Its handle, or InvalidHandle.
    u32 playFX(const StringID& name);
    // The material's variant of an effect, a feedback effect first; without
    // a material, the one the owner stands on.
    u32 playMaterialFX(const StringID& name, const GameMaterial_Template* material);
    u32 playMaterialFX(const StringID& name, const StringID& animName, const GameMaterial_Template* material);
    // The feedback effect of an action between two actors.
    u32 playFeedback(const ObjectRef& owner, const StringID& action, const ObjectRef& target, const StringID& animName);
    // Stops what the slot started (sounds: only the flagged ones with a
    // non-zero onlyFlaggedSounds). The slot is freed by Update once silent.
    void stopFX(u32 handle, int onlyFlaggedSounds);
    // Every occupied slot of a control of that name.
    void stopFX(const StringID& name);
    void stopAllFX();
    void setFXPos(u32 handle, const Vec3d& pos);
    void setFXAngle(u32 handle, f32 angle);
    void attachToBone(u32 handle, u32 boneIndex);
    ZOK_ParticleGenerator* getParticleGenerator(u32 handle, const StringID& fxName) const;
    // Any of the slot's sounds or effects plays; false for a free slot or a
    // handle past the slots. Remembered in anyPlaying.
    bool isPlaying(u32 handle) const;
    const FXControl* getFXControl(const StringID& name) const;
    const GameMaterial_Template* getMaterial() const;

    void startDefaultFx();
    void stopDefaultFx();
    void startTriggerFx();
    void stopTriggerFx();

    // The game material used when none is given (invalid for none).
    const StringID& getCurrentMaterial() const { return m_material; }
    void setCurrentMaterial(const StringID& material) { m_material = material; }

    // Null for the defaults. Not owned.
    void setServices(FXControllerServices* services) { m_services = services; }

    // --- inspection ---
    u32 getSlotCount() const { return m_fxInstances.size(); }
    // The slot of a handle, or null for a free slot or one past the slots.
    const FXInstance* getInstance(u32 handle) const;
    const Vector<Fx>& getStopList() const { return m_stopList; }
    const Vector<StringID>& getPlayedOnce() const { return m_playedOnceFx; }
    u32 getTriggerFxHandle() const { return m_triggerFxHandle; }
    u32 getDefaultFxHandle() const { return m_defaultFxHandle; }
    int isTriggered() const { return m_triggered; }
    int isDead() const { return m_isDead; }
    int getAnyPlaying() const { return m_anyPlaying; }
    // The bone index resolved for a control of the template (by its place
    // in the controls), or 0xFFFFFFFF.
    u32 getBoneIndex(const FXControl* control) const;

private:
    const FXControllerComponent_Template* tpl() const;
    FXControllerServices& services() const { return m_services ? *m_services : FXControllerServices::defaults(); }
    u32 acquireSlot();
    void freeSlot(u32 slot);
    // Steps 3 to 5 of a start: play-once and stop-on-end; false when the
    // start fails (the slot is then freed).
    bool applyAnimFlags(u32 slot, const FXControl* control, const StringID& animName, bool& stopListed);
    // A free slot taken for the control, its play-once and stop-on-end
    // flags applied; InvalidHandle when none is free or the flags refuse it.
    u32 takeSlotFor(const FXControl* control, const StringID& animName, bool& stopListed);
    u32 playFXInternal(const StringID& name, const StringID& animName);
    // Starts a control's sounds and effects into the instance: sounds at
    // soundBone, effects at fxBone; with the feedback manager, the sounds'
    // and effects' descriptor templates come from its tables and the sounds
    // play in category. True when any of them started.
    bool startControl(FXInstance& inst, const FXControl* control, u32 soundBone, u32 fxBone,
                      const FeedbackFXManager* feedback, const StringID& category);
    u32 playFeedbackInternal(const StringID& a1, const StringID& a2, const StringID& a3, const StringID& action,
                             const StringID& t1, const StringID& t2, const StringID& t3, const StringID& animName,
                             const StringID& category);
    void removeStopEntries(const StringID& name, u32 handle);
    void forgetPlayedOnce(const StringID& name);

    FXControllerServices* m_services = nullptr;
    SoundComponent* m_soundComponent = nullptr;
    FxBankComponent* m_fxBankComponent = nullptr;
    AnimLightComponent* m_animLightComponent = nullptr;
    Vector<StringID> m_playedOnceFx;
    Vector<Fx> m_stopList;
    Vector<FXInstance> m_fxInstances;
    Vector<StringID> m_endedAnims;
    // Resolved bone indices, one per control of the template, in its order.
    Vector<u32> m_boneIndices;
    StringID m_material;
    u32 m_triggerFxHandle = InvalidHandle;
    int m_triggerFxStopOnEnd = 0;
    u32 m_defaultFxHandle = InvalidHandle;
    int m_isDead = 0;
    int m_triggered = 0;
    mutable int m_anyPlaying = 0;
};

class FXControllerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(FXControllerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(FXControllerComponent_Template, MemoryId::mId_Factory)

public:
    FXControllerComponent_Template() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return FXControllerComponent::GetClassCRCStatic(); }
    // Drops controls without a name and later ones of a name already held,
    // computes the flags, maps the names; the feedback effects of the
    // actor's tags join its resource group.
    void onTemplateLoaded() override;

    // The control of a name, or null.
    const FXControl* find(const StringID& name) const;
    // The place of a control in m_fxControls, or -1.
    i32 indexOf(const FXControl* control) const;

    Vector<FXControl> m_fxControls;
    StringID m_triggerFx;
    StringID m_defaultFx;
    Map<StringID, u32> m_fxControlMap; // name -> index into m_fxControls
};

static_assert(FXControllerComponent::GetClassCRCStatic() == 0x8D4FFFB6u, "the class CRC data names");

} // namespace ZOK
