#pragma once
// The mind of the walking Murkels: a ground creature (Bor_GroundAIComponent)
// that also
//   - drowns where a swim region lies under it (its water behaviour, given
//     the region; without one it dies), skipping its ground update that
//     frame;
//   - walks into a gust blowing in its face (its wind behaviour; a gust from
//     behind or across is ignored), then turns on whoever sent it: attacks
//     it when it is a target, else roams;
//   - can be thrown into the level as a launched child (its launch
//     behaviour, flown from the launch origin to where it stands): it
//     accepts the launcher's query only with a launch behaviour, cannot be
//     squashed while flying, attacks at once when it lands beside an enemy
//     and falls asleep otherwise.
//
// Bor_MurkelAIComponent_Template's fields, after the ground creature's:
// wind, water and launch behaviours (tagged behaviour templates; a slot of
// another class than its own is left empty).
//
// Main thread only.
#include "game/ai/Bor_GroundAIComponent.h"

namespace ZOK {

class Bor_AIGrumbelWindBehavior;
class Bor_AIMurkelLaunchBehavior;
class Bor_AIWaterBaseBehavior;

class Bor_MurkelAIComponent_Template : public Bor_GroundAIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_MurkelAIComponent_Template, Bor_GroundAIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_MurkelAIComponent_Template, MemoryId::mId_Factory)

public:
    Bor_MurkelAIComponent_Template() = default;
    ~Bor_MurkelAIComponent_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    TemplateAIBehavior* m_windBehavior = nullptr;   // owned
    TemplateAIBehavior* m_waterBehavior = nullptr;  // owned
    TemplateAIBehavior* m_launchBehavior = nullptr; // owned
};

class Bor_MurkelAIComponent : public Bor_GroundAIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_MurkelAIComponent, Bor_GroundAIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_MurkelAIComponent, MemoryId::mId_Factory)

public:
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;
    void onBehaviorFinished() override;
    int isSquashAuthorized() const override;

    // The water behaviour in that swim region, or death without one.
    void startDrowning(ObjectRef polyline);

    Bor_AIGrumbelWindBehavior* getWindBehavior() const { return m_windBehavior; }
    Bor_AIWaterBaseBehavior* getWaterBehavior() const { return m_waterBehavior; }
    Bor_AIMurkelLaunchBehavior* getLaunchBehavior() const { return m_launchBehavior; }

private:
    const Bor_MurkelAIComponent_Template* getMurkelTemplate() const;

    Bor_AIGrumbelWindBehavior* m_windBehavior = nullptr;
    Bor_AIWaterBaseBehavior* m_waterBehavior = nullptr;
    Bor_AIMurkelLaunchBehavior* m_launchBehavior = nullptr;
};

} // namespace ZOK
