#pragma once
// A bubble that grows in place at a bone of the actor that made it (a
// Drowzo or a bubble spawner) and, full-grown, is let go to float away
// under its death behaviour (Bor_AIBubbleDeathBehavior), which players can
// ride and which finally bursts. A strong bubble (from a punched Drowzo)
// grows faster and larger. Its phantom is a circle whose radius follows the
// scale. A bubble whose maker is gone stops following and growing and is
// not released.
//
// Template record: the Bor_AIComponent fields, then growth rate, strong
// growth rate, full scale, strong full scale, the bubble's own held bone,
// the maker's holding bone, the death behaviour (class CRC under "NAME";
// kept only when it makes a Bor_AIBubbleDeathBehavior). No instance record
// of its own. Main thread only.
#include "core/id/StringID.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIComponent.h"

namespace ZOK {

class Bor_AIBubbleDeathBehavior;
class PhantomComponent;
class PhysComponent;
class TemplateAIBehavior;

class Bor_BubbleAiComponent_Template : public Bor_AIComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BubbleAiComponent_Template, Bor_AIComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BubbleAiComponent_Template, MemoryId::mId_Factory)

public:
    Bor_BubbleAiComponent_Template() = default;
    ~Bor_BubbleAiComponent_Template() override;
    Bor_BubbleAiComponent_Template(const Bor_BubbleAiComponent_Template&) = delete;
    Bor_BubbleAiComponent_Template& operator=(const Bor_BubbleAiComponent_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    f32 m_growthRate = 1.f; // scale per second
    f32 m_strongGrowthRate = 5.f;
    f32 m_fullScale = 1.f;
    f32 m_strongFullScale = 2.f;
    StringID m_bubbleBone;                         // the bubble's own bone held at the maker
    StringID m_makerBone;                          // the maker's bone that holds it
    TemplateAIBehavior* m_deathBehavior = nullptr; // owned
};

class Bor_BubbleAiComponent : public Bor_AIComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_BubbleAiComponent, Bor_AIComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_BubbleAiComponent, MemoryId::mId_Factory)

public:
    Bor_BubbleAiComponent();

    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void updateAnimInput() override;
    f32 getSoftCollisionRadius() const override;

    void setMaker(const Actor* maker) { m_maker = ActorRef(maker); }
    const ActorRef& getMaker() const { return m_maker; }
    void setStrong(i32 strong) { m_strong = strong; }
    i32 isStrong() const { return m_strong; }
    void setLifetime(f32 seconds);
    void setFloatForceX(f32 force);
    // Lets go of the maker and floats away.
    void release();

    f32 getScale() const { return m_scale; }
    f32 getBaseRadius() const { return m_baseRadius; }
    bool isReleased() const { return m_released != 0; }
    Bor_AIBubbleDeathBehavior* getDeathBehavior() const { return m_death; }

private:
    const Bor_BubbleAiComponent_Template* getBubbleTemplate() const;
    void applyScale();

    AnimatedComponent* m_animated;
    PhantomComponent* m_phantom;
    PhysComponent* m_phys;
    Bor_AIBubbleDeathBehavior* m_death;
    ActorRef m_maker;
    i32 m_strong;
    f32 m_scale;
    f32 m_baseRadius;
    i32 m_released;
};

} // namespace ZOK
