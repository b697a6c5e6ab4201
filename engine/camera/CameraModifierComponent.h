#pragma once
// A camera modifier zone: an actor's axis-aligned box (its position and
// scale) inside which the in-game camera takes some of its tuning from the
// zone (the override masks say which), is held inside the zone's edges, may
// let an edge give way for a while (extended constraints), and cross-fades
// its tuning towards the neighbouring zone inside strips along the entry and
// exit sides. The actor's angle gives the map direction. Zones register with
// the camera director, which picks the zone that applies at a point.
//
// Template record: a CamModifier_Template group, then a
// CamModifierOverride_Template group. Instance record (under the
// instance-data flags): a CamModifier group, then a CamModifierOverride group.
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/camera/CamModifier.h"
#include "engine/curves/BaseCurveParams.h"

namespace ZOK {

class CameraModifierComponent_Template;

class CameraModifierComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(CameraModifierComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(CameraModifierComponent, MemoryId::mId_ConfigTemplate)

public:
    // Extension state of one edge.
    struct ExtendedParams {
        enum State : i32 { Idle = 0, Extending = 1, Returning = 2, Holding = 3 };
        f32 m_cursor = 0.f; // 0..1
        f32 m_speed = 0.f;  // cursor change per second
        i32 m_state = Idle;
        f32 m_fadeCursor = 0.f; // an interrupted return, still shrinking
        f32 m_fadeSpeed = 0.f;
    };
    enum Side : u32 { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    CameraModifierComponent();
    // Leaves the director.
    ~CameraModifierComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Listens for EventPause, takes the template's tuning and masks, builds
    // the zone and joins the director.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // EventPause: leaves the director while paused, joins it again after.
    void onEvent(Event* event) override;
    // The zone box again, then the extensions of the left, right, bottom and
    // top edges.
    void Update(f32 dt) override;

    // The zone box, map direction, border strips, extensions and constraint
    // flag from the actor and the instance data.
    void init();
    // The copier lists from the two override masks.
    void updateModifiersList();
    // A box within one unit of 16:9 becomes exactly 16:9.
    static void tryToSetAABBToRatio16By9(AABB& box);
    void initBorderBlendings();
    // The cross-fade weight at pos: 1 outside every strip, falling to 0 at
    // the zone's edge; with wantBox, the 1-unit strip just outside that edge.
    f32 getBorderBlending(const Vec2d& pos, AABB& outsideBox, int wantBox) const;
    void initConstraintsExtended();
    static void initConstraintExtended(ConstraintExtended& constraint);
    void updateExtendedParams(ConstraintExtended& constraint, ExtendedParams& params, f32& cur, f32& dest, f32 dt);
    // The camera pushes `push` units beyond that edge.
    void setConstraintExtendedLeft(f32 push);
    void setConstraintExtendedRight(f32 push);
    void setConstraintExtendedBottom(f32 push);
    void setConstraintExtendedTop(f32 push);
    void setConstraintExtendedLeftToDest();
    void setConstraintExtendedRightToDest();
    void setConstraintExtendedBottomToDest();
    void setConstraintExtendedTopToDest();
    // The actor's box grown by the current, full or largest extensions.
    AABB getModifierAABBCur() const;
    AABB getModifierAABBDest() const;
    AABB getModifierAABBMax() const;
    void resetExtension();

    i32 getPriority() const { return m_camModifier.m_priority; }
    const Vec2d& getMapDirection() const { return m_camModifierUpdate.m_mapDirection; }
    bool hasConstraint() const { return m_hasConstraint != 0; }
    bool hasBorderBlending() const { return m_hasBorderBlending != 0; }
    const CamModifierUpdate& getCamModifierUpdate() const { return m_camModifierUpdate; }
    CamModifier& getCamModifier() { return m_camModifier; }
    CamModifierOverride& getCamModifierOverride() { return m_camModifierOverride; }
    const ExtendedParams& getExtendedParams(Side side) const { return m_extendedParams[side]; }
    const Vec2d& getExtensionCurMin() const { return m_extensionCurMin; }
    const Vec2d& getExtensionCurMax() const { return m_extensionCurMax; }
    const CameraModifierComponent_Template* getModifierTemplate() const;

private:
    // The box from the actor's position and scale, trimmed to 16:9 and
    // stored as the actor's relative box.
    void updateZoneBox();
    void setConstraintExtended(ConstraintExtended& constraint, ExtendedParams& params, f32& dest, f32 push);
    AABB grownActorBox(const Vec2d& min, const Vec2d& max) const;

    i32 m_hasConstraint = 0;
    CamModifierUpdate m_camModifierUpdate;
    CamModifier m_camModifier;
    CamModifierOverride m_camModifierOverride;
    ExtendedParams m_extendedParams[4]; // left, right, top, bottom
    Vec2d m_extensionCurMin;            // left (x) and bottom (y)
    Vec2d m_extensionCurMax;            // right (x) and top (y)
    Vec2d m_extensionDestMin;
    Vec2d m_extensionDestMax;
    LogisticParams m_extensionCurve; // input range -10 .. 10
    i32 m_hasBorderBlending = 0;
    f32 m_borderLeftLimit = 0.f, m_borderLeftInvWidth = 0.f;
    f32 m_borderRightLimit = 0.f, m_borderRightInvWidth = 0.f;
    f32 m_borderTopLimit = 0.f, m_borderTopInvWidth = 0.f;
    f32 m_borderBottomLimit = 0.f, m_borderBottomInvWidth = 0.f;
    i32 m_registered = 0; // joined the director
};

class CameraModifierComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(CameraModifierComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(CameraModifierComponent_Template, MemoryId::mId_Factory)

public:
    CameraModifierComponent_Template() {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return CameraModifierComponent::GetClassCRCStatic(); }

    CamModifier_Template m_camModifier;
    CamModifierOverride_Template m_camModifierOverride;
};

} // namespace ZOK
