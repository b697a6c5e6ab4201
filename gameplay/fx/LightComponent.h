#pragma once
// Makes its actor a coloured 2D light: a circle (full strength up to the near
// radius, fading to nothing at the far one) or a box (full strength inside
// the box, fading over a margin around it). It draws nothing; the objects it
// reaches get a LightInfo and tint themselves when they draw. It reaches
// them through the world manager's draw pass (the actor sits in its scene's
// light list while active) and, in its own update, the active players and
// the current world's particle generators.
#include "core/math/AABB.h"
#include "core/string/String8.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/animation/LightInfo.h"

namespace ZOK {

class BaseObject;
class LightComponent_Template;
class ZOK_ParticleGenerator;

class LightComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(LightComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(LightComponent, MemoryId::mId_Factory)

public:
    LightComponent();
    ~LightComponent() override;

    // The placed flags and colour override, in the placed-object passes only.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    // Listed for drawing so that the scene keeps it in the frame; nothing is
    // drawn.
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    // The override from the template colour when none was placed, the shape,
    // the radii and the lit area.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The lit area, then the active players and the world's generators.
    void Update(f32 dt) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onActorRemovedFromScene(Scene* scene, int destroy) override;

    // The light applied to one receiver: the generator when not null (lit
    // whatever its distance), else an actor or a frieze within reach. True
    // when the receiver got the light.
    bool processLight(BaseObject* receiver, ZOK_ParticleGenerator* generator);
    // The lit area in world space, given to the actor as its relative box.
    virtual void updateAABB();

    bool isCircle() const { return m_isCircle != 0; }
    const AABB& getWorldBox() const { return m_worldBox; }
    const LightInfo& getLightInfo() const { return m_lightInfo; }
    // The circle's radii, the template's at load; a light whose size changes
    // at run time sets them before its update.
    void setRadii(f32 nearRadius, f32 farRadius) {
        m_near = nearRadius;
        m_far = farRadius;
    }
    f32 getNearRadius() const { return m_near; }
    f32 getFarRadius() const { return m_far; }

    // Placed data.
    i32 m_lightActors;
    i32 m_lightFriezes;
    i32 m_useBoxDistance;
    // Alpha, blue, green, red, each 0 to 255; a negative alpha takes the
    // template colour at load.
    f32 m_colorOverride[4];

private:
    const LightComponent_Template* getLightTemplate() const;
    void leaveLightList(Scene* scene);
    // The receiver's world box; false for anything but an actor or a frieze
    // this light may reach.
    bool receiverBox(BaseObject* receiver, AABB& box) const;
    void giveLight(BaseObject* receiver);

    i32 m_isCircle;
    f32 m_near;
    f32 m_far;
    AABB m_worldBox;
    LightInfo m_lightInfo;
};

// Fields serialised in this order.
class LightComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(LightComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(LightComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return LightComponent::GetClassCRCStatic(); }

    f32 m_nearRadius = 0.f;
    f32 m_farRadius = 1.f;
    String8 m_shape; // "circle" exactly selects a circle light, anything else a box
    AABB m_box;      // box light: full strength, relative to the actor
    f32 m_boxMargin = 0.f;
    Color m_color = Color(1.f, 1.f, 1.f, 1.f);
};

} // namespace ZOK
