#pragma once
// The Grumbel's hat as an actor of its own: it roams with one behaviour
// and, when it falls into a swimming region, floats with its water
// behaviour until it is more than FloatExitDistance out of the water. A hat
// without a swim behaviour keeps roaming in water. The mover does not turn
// the hat with the ground.
//
// Bor_GrumbelHatAIComponent_Template's fields, after the game AI base's:
// roamBehavior and swimBehavior (each a behaviour template's class CRC
// under "NAME", then its fields). The swim behaviour must be a water
// behaviour: a behaviour of another class is dropped at load.
//
// Main thread only; nothing is allocated per frame.
#include "core/id/ObjectRef.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class Bor_AIWaterBaseBehavior;

class Bor_GrumbelHatAIComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_GrumbelHatAIComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_GrumbelHatAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_GrumbelHatAIComponent_Template() {}
    ~Bor_GrumbelHatAIComponent_Template() override;
    Bor_GrumbelHatAIComponent_Template(const Bor_GrumbelHatAIComponent_Template&) = delete;
    Bor_GrumbelHatAIComponent_Template& operator=(const Bor_GrumbelHatAIComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_roamBehavior = nullptr; // owned
    TemplateAIBehavior* m_swimBehavior = nullptr; // owned; a water behaviour
};

class Bor_GrumbelHatAIComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_GrumbelHatAIComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_GrumbelHatAIComponent, MemoryId::mId_Factory)

public:
    // The region type of the water ("Swim").
    static constexpr u32 SwimRegionId = 0x4B05AAA2u;
    // How far out of the water a floating hat roams again.
    static constexpr f32 FloatExitDistance = 0.2f;

    Bor_GrumbelHatAIComponent() : m_roam(nullptr), m_swim(nullptr), m_mover(nullptr) {}

    // Makes both behaviours, caches the mover, roams, and stops the
    // mover turning with the ground.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void onBehaviorFinished() override;

    void updateRoam(f32 dt);
    void updateSwim(f32 dt);
    void startFloating(ObjectRef polyline);
    void startRoam(int restart);

    const Bor_GrumbelHatAIComponent_Template* getHatTemplate() const;
    AIBehavior* getRoamBehavior() const { return m_roam; }
    Bor_AIWaterBaseBehavior* getSwimBehavior() const { return m_swim; }
    bool isFloating() const;

private:
    AIBehavior* m_roam;
    Bor_AIWaterBaseBehavior* m_swim;
    StickToPolylinePhysComponent* m_mover;
};

} // namespace ZOK
