#pragma once
// Fog by depth: the actor's graphics (and the actors bound to it as
// children) are tinted with a fog colour whose strength grows with the
// actor's depth behind the camera's focus plane: clear on the focus plane
// or in front of it, full at the fog distance behind it or further. The
// colour and the distance come from the template (used only when it says
// so), from the actor's own record, or from a Bor_EventDynamicFogParamSet,
// which the component keeps from then on. It answers
// Bor_EventDynamicFogParamQuery with the parameters in use. In triggered
// mode it is a source instead: on EventTrigger it sends its parameters to
// its linked children (to its own actor without a link component) and
// ignores the parameter events it receives.
//
// Packed colours are the project's colour word 0xRRGGBBAA.
//
// Template record: apply by default (int), fog colour, fog distance,
// disable the actor on update (int), triggered (int). Instance record
// (flags 0xC3): use the template (int), then, only when it is 0, the own
// colour and distance. Main thread only.
#include "core/container/SafeArray.h"
#include "core/math/Color.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class GraphicComponent;

class Bor_DynamicFogComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DynamicFogComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DynamicFogComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    int m_applyByDefault = 0;
    Color m_fogColor = Color(0.f, 0.f, 0.f, 0.f);
    f32 m_fogDistance = 30.f; // depth behind the focus plane at full strength
    int m_disableActorOnUpdate = 0;
    int m_triggered = 0;
};

class Bor_DynamicFogComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_DynamicFogComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_DynamicFogComponent, MemoryId::mId_Factory)

public:
    Bor_DynamicFogComponent() {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

    // The fog for depth z: the strength into the current colour's alpha,
    // that colour to every graphic of the actor and of its bound children,
    // and the parameters sent to those children. Nothing while the template
    // is in use without applying by default, or with a distance of 0.
    void computeFog(f32 z);
    // Triggered mode: the active parameters to the linked children.
    void sendParams();
    // The hook run when the properties were read or edited.
    void preChangeProperties();

    // The strength for a depth z behind a camera at cameraZ whose focus
    // plane is cameraDepth in front of it: 0 on or in front of the plane, 1
    // at distance or further. distance > 0.
    static f32 strength(f32 z, f32 cameraZ, f32 cameraDepth, f32 distance);

    const Color& getActiveColor() const;
    f32 getActiveDistance() const;
    const Color& getCurrentColor() const { return m_currentColor; }
    f32 getStrength() const { return m_currentColor.getAlpha(); }
    u32 getGraphicCount() const { return m_graphics.size(); }

    // Instance data. The fields every frame reads come first, beside the
    // base's: the use of the template, the current colour and the graphics'
    // list (with its one inline slot) lie in the component's first 80 bytes
    // (they spanned 104), so that a third cache line is touched for one
    // component in four, not one in two.
    int m_useTemplate = 1;

private:
    Color m_currentColor;
    SafeArray<GraphicComponent*, 8, MemoryId::mId_SafeArray> m_graphics;

public:
    Color m_color = Color(0.f, 0.f, 0.f, 1.f);
    f32 m_distance = 30.f;

private:
    const Bor_DynamicFogComponent_Template* tpl() const;
    // computeFog's work once the template and the actor are known.
    void applyFog(const Bor_DynamicFogComponent_Template& t, f32 z);
    // Update's work when the template disables the actor at each update.
    void disableAndFog(const Bor_DynamicFogComponent_Template& t);
    // The current colour to the bound children's graphics, the parameters
    // to the children themselves.
    void fogChildren(f32 distance);
};

} // namespace ZOK
