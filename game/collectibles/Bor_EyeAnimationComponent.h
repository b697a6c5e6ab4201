#pragma once
// Eyes that follow the closest living player: two inputs of the actor's
// animation (horizontal and vertical) take the direction from the eye
// centre to the point looked at, in the input range, smoothed each frame.
//
// Template record (positional): smoothing factor, horizontal input name,
// vertical input name, input minimum (x, y), input maximum (x, y), offset
// added to the player's position, eye centre offset from the actor (scaled
// by the actor's scale, turned by its angle), world-to-input scale.
//
// Main thread only; nothing allocates after load.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimatedComponent;
class Bor_EyeAnimationComponent_Template;

class Bor_EyeAnimationComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_EyeAnimationComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_EyeAnimationComponent, MemoryId::mId_Factory)

public:
    Bor_EyeAnimationComponent() {}
    ~Bor_EyeAnimationComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    // The animated component; the values back to (0, 0).
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Once: the two input indices by name.
    void onResourceReady() override;
    // Toward the closest living player; nothing without one (the values are
    // kept).
    void Update(f32 dt) override;

    // The values the inputs take for a look at target from the eye centre
    // (both in world space), before smoothing. Equal bounds on an axis give
    // that axis's centre value.
    static Vec2d wantedValues(const Bor_EyeAnimationComponent_Template& tpl, const Vec2d& target,
                              const Vec2d& eyeCentre, f32 actorAngle);

    const Vec2d& getValues() const { return m_values; }
    i32 getHorizontalIndex() const { return m_horizontalIndex; }
    i32 getVerticalIndex() const { return m_verticalIndex; }

private:
    const Bor_EyeAnimationComponent_Template* tpl() const;

    AnimatedComponent* m_animated = nullptr;
    i32 m_horizontalIndex = -1;
    i32 m_verticalIndex = -1;
    bool m_resolved = false;
    Vec2d m_values = Vec2d(0.f, 0.f);
};

class Bor_EyeAnimationComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_EyeAnimationComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_EyeAnimationComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_EyeAnimationComponent::GetClassCRCStatic(); }

    f32 m_smoothing = 0.5f;
    StringID m_horizontalInput = StringID("Eye_LeftToRight");
    StringID m_verticalInput = StringID("Eye_UpToDown");
    Vec2d m_inputMin = Vec2d(0.f, 0.f);
    Vec2d m_inputMax = Vec2d(1.f, 1.f);
    Vec2d m_targetOffset = Vec2d(0.f, 0.5f);
    Vec2d m_eyeOffset = Vec2d(0.f, 0.f);
    f32 m_distanceScale = 0.1f;
};

} // namespace ZOK
