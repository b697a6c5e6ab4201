#pragma once
// Plays short-lived particle effects on an actor by name. The template lists
// named effect descriptors; playFx starts one in a free instance (at most
// 21) with a generator borrowed from the pool, placed each update at the
// actor's position, its base, one of its bones (oriented along it or not)
// or an explicit position, after a random delay, with rate, count, speed
// and spin driven by the descriptor's named inputs. A stopped effect (stopFx,
// EventDie) emits no more and goes back to the pool once its last particle
// has died. Effects chosen by the feedback system play through the same
// instances with descriptors lent by the feedback-effects manager.
//
// A bank draws every effect in the 3D pass, or every effect in the 2D pass
// when any descriptor asks for 2D.
//
// Template record (positional; the graphic component's fields are not part
// of it): descriptors (count, then each in a group), inputs (count, then
// each in a group).
//
// Main thread only.
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/math/Vec3d.h"
#include "engine/display/FxDescriptor.h"
#include "engine/display/GraphicComponent.h"
#include "engine/events/InputCriterias.h"

namespace ZOK {

class FxBankComponent_Template;
class IUpdateFxInputCriteria;
class ZOK_ParticleGenerator;

// One playing or free effect.
struct FxInstance {
    enum State : i32 { State_Free = 0, State_Playing = 1, State_Stopping = 2 };
    enum PosMode : i32 { Pos_Actor = 0, Pos_Base = 1, Pos_Bone = 2, Pos_Explicit = 3 };
    static constexpr u32 NoBone = 0xFFFFFFFFu;

    // Gives the generator back (to the pool, or destroys one owned
    // outright), then every field to its cleared value.
    void clear();

    ZOK_ParticleGenerator* m_generator = nullptr; // null: free
    const FxDescriptor* m_descriptor = nullptr;
    i32 m_state = State_Free;
    i32 m_onBase = 0;
    i32 m_physSpeed = 1;
    i32 m_useActorAngle = 0;
    f32 m_angle = 0.f; // radians; applied when not 0
    u32 m_bone = NoBone;
    i32 m_boneOrient = 0;
    Vec3d m_pos;       // explicit position (x and y)
    f32 m_delay = 0.f; // seconds before the effect starts
    StringID m_name;
    i32 m_posMode = Pos_Actor;
    i32 m_poolIndex = -1; // -1: the generator is owned outright
};

class FxBankComponent : public GraphicComponent {
    ZOK_DECLARE_CLASS_CRC(FxBankComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(FxBankComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxInstances = 21;
    static constexpr u32 InvalidIndex = 0xFFFFFFFFu;

    FxBankComponent() {}
    ~FxBankComponent() override;

    // The component's own record is an empty object.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override {}
    bool needsDraw() const override { return m_any2D == 0; }
    bool needsDraw2D() const override { return m_any2D != 0; }
    bool keepAlive() const override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void Draw() override;
    void Draw2D() override;
    void addLight(const LightInfo& light) override;
    void onEvent(Event* event) override;
    void onBecomeInactive() override;
    // Forgets the descriptors, clears every instance and gives the feedback
    // descriptors back.
    void clear();

    // The instance index, or InvalidIndex: a name the bank does not hold, a
    // refused feedback descriptor, 21 busy instances or an empty pool. With
    // customTemplate the effect is a feedback one, its descriptor lent once
    // per name. A timeScale below 0 plays the phases at normal speed.
    u32 playFx(StringID name, u32 bone = FxInstance::NoBone, int boneOrient = 0, int onBase = 0, int physSpeed = 1,
               int useActorAngle = 0, f32 timeScale = 1.f, const FxDescriptor_Template* customTemplate = nullptr);
    // Playing to stopping; out-of-range and free instances are ignored.
    void stopFx(u32 index);
    bool isPlaying(u32 index) const;
    ZOK_ParticleGenerator* getParticleGenerator(u32 index) const;
    StringID getInstanceName(u32 index) const;
    void setFXPos(u32 index, const Vec3d& pos);
    void setFXAngle(u32 index, f32 angle);
    void attachToBone(u32 index, u32 bone);
    void clearInstance(u32 index);

    const FxBankComponent_Template* getFxBankTemplate() const;
    const Vector<FxInstance>& getInstances() const { return m_instances; }
    u32 getDescriptorCount() const { return u32(m_descriptors.size()); }
    const Map<StringID, FxDescriptor*>& getFeedbackDescriptors() const { return m_feedbackDescriptors; }
    i32 isAny2D() const { return m_any2D; }
    SafeArray<Input>& getInputs() { return m_inputs; }
    // The owner that writes the bank's inputs at the start of each update
    // (the player controller or the AI component of the actor); null: none.
    void setInputUpdater(IUpdateFxInputCriteria* updater) { m_inputUpdater = updater; }
    IUpdateFxInputCriteria* getInputUpdater() const { return m_inputUpdater; }

    // Placement, inputs and one frame of an instance.
    void setPosAndAngle(FxInstance& instance);
    void setInputs(FxInstance& instance, f32 dt);
    void updateInstance(FxInstance& instance, f32 dt);
    void updateAABB(FxInstance& instance);

private:
    const FxInstance* activeInstance(u32 index) const;
    void clearInstances();
    void releaseFeedbackDescriptors();
    void drawInstances(int copyDisableLight);

    IUpdateFxInputCriteria* m_inputUpdater = nullptr; // not owned
    Vector<FxInstance> m_instances;
    Map<StringID, u32> m_descriptorIndex;
    Vector<FxDescriptor> m_descriptors;
    i32 m_any2D = 0;
    SafeArray<Input> m_inputs;
    Map<StringID, FxDescriptor*> m_feedbackDescriptors;
};

class FxBankComponent_Template : public GraphicComponent_Template {
    ZOK_DECLARE_CLASS_CRC(FxBankComponent_Template, GraphicComponent_Template)
    ZOK_DECLARE_CREATE_NEW(FxBankComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    FxBankComponent_Template() {}
    // Takes the descriptors out of the actor template's group and deletes them.
    ~FxBankComponent_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return FxBankComponent::GetClassCRCStatic(); }
    // Each descriptor's texture, added to the actor template's group.
    void onTemplateLoaded() override;

    Vector<FxDescriptor_Template*> m_descriptors; // owned
    Vector<InputDesc> m_inputs;
};

} // namespace ZOK
