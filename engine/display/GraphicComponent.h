#pragma once
// Base of every actor component that draws. It owns what they all share: the
// current alpha with timed fades (EventShow starts one, EventReset cancels it,
// the end of a fade may disable or destroy the actor), the colour factor and
// fog colour handed to the renderer, the render-target and light switches,
// the patch-grid subdivisions of skeletal meshes and the visual box, and
// an optional drop shadow: a ribbon laid on the ground polyline that a ray
// cast finds under the actor, bent onto the neighbouring edges at corners
// (GraphicComponentShadow.h). Subclasses compute it in their Update
// (processShadow) and queue it in their Draw (drawShadow).
//
// Template record (positional): patch level, patch h level, patch v level,
// visual box (an object group), reserved flag, position offset, angle
// offset, colour add, disable light, force disable light, use shadow, shadow
// follows root, shadow texture, shadow size, shadow alpha, shadow ray
// length, shadow offset, shadow max slope, blend mode, material type.
//
// Instance record (flags 0xC3): colour factor, fog colour, reserved value,
// render in target, disable light; persistent data (0x40 and 0x80, not a
// layout walk) puts the legacy fog colour (four floats of 0..255, blue green
// red alpha) first, and the fog colour read after it replaces it.
//
// Main thread only.
#include "core/file/Path.h"
#include "core/math/AABB.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class ZOK_IndexBuffer;
struct GraphicShadow;
struct LightInfo;

class GraphicComponent_Template;

class GraphicComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(GraphicComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(GraphicComponent, MemoryId::mId_Factory)

public:
    // Below this alpha nothing is drawn.
    static constexpr f32 MinDrawAlpha = 0.00001f;

    GraphicComponent();
    ~GraphicComponent() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Grows the actor's box by a unit box at the drawing place, then one fade step.
    void Update(f32 dt) override;
    // Light override, patch subdivisions, registration for EventShow and EventReset.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override { reset(); }
    // EventShow starts a fade, EventReset cancels it.
    void onEvent(Event* event) override;

    // Subclasses collect lights; ignored here.
    virtual void addLight(const LightInfo& light) {}
    // The template's visual box through the actor's scale, angle and
    // position; the actor's own box when the template's is all zero.
    virtual AABB getVisualAABB() const;

    const GraphicComponent_Template* getGraphicTemplate() const;

    // --- alpha and fades ---
    f32 getAlpha() const { return m_alpha; }
    // The alpha at once; a running fade goes on from it.
    void setAlpha(f32 alpha) { m_alpha = alpha; }
    // Alpha 1, no fade.
    void reset();
    // One fade step of dt seconds.
    void processAlpha(f32 dt);
    // A fade runs while this is above 0.
    f32 getFadeRemaining() const { return m_fadeRemaining; }
    f32 getFadeTotal() const { return m_fadeTotal; }

    // --- colours and switches ---
    const Color& getColorFactor() const { return m_colorFactor; }
    void setColorFactor(const Color& color) { m_colorFactor = color; }
    const Color& getColorFog() const { return m_colorFog; }
    void setColorFog(const Color& color) { m_colorFog = color; }
    u32 getReservedValue() const { return m_reservedValue; }
    i32 getRenderInTarget() const { return m_renderInTarget; }
    void setRenderInTarget(i32 on) { m_renderInTarget = on; }
    // Not 0: lights are ignored; -1 until the actor loads: the template's value.
    i32 getDisableLight() const { return m_disableLight; }
    void setDisableLight(i32 value) { m_disableLight = value; }

    // --- patch grid ---
    u32 getPatchH() const { return m_patchH; }
    u32 getPatchV() const { return m_patchV; }
    // The renderer's shared index buffer of an h by v grid (null without a renderer).
    static ZOK_IndexBuffer* getStaticIndexBuffer(u32 h, u32 v);
    // The same for this component's grid. The renderer has grids of a few
    // sizes only and answers any other with its 2 x 2 one: the component's
    // divisions then become 2 x 2 as well, so that the patches it tessellates
    // match the indices they are drawn with.
    ZOK_IndexBuffer* getMyStaticIndexBuffer();

    // --- drop shadow (only when the template's useShadow is set) ---
    // Casts the ray under the actor and lays the ribbon on the nearest
    // ground edge that takes shadows; hidden when none is found. rootAngle
    // turns the offset when the template's shadowFollowsRoot is set.
    void processShadow(f32 dt, f32 rootAngle);
    // Queues the ribbon in the depth list when it is visible.
    void drawShadow();
    // The vertex and index buffers (the index pattern written once) and the texture.
    void createShadowMesh();
    void destroyShadowMesh();
    // The ribbon's vertices from its points, width, thickness and attenuation.
    void computeVertexBufferCache();
    // shadowSize times the actor's scale, per axis.
    Vec2d getShadowSize() const;
    // Null without a shadow.
    const GraphicShadow* getShadow() const { return m_shadow; }
    // Multiplies the ribbon's length (the playing sub-animation's factor).
    void setShadowLengthFactor(f32 factor);

protected:
    // Frees the shadow, its texture entry and its buffers.
    void clearShadow();

    // A local box scaled on each axis, its corners sorted again (a negative
    // scale swaps them).
    static AABB scaledBox(const AABB& box, const Vec2d& scale);

    f32 m_alpha;
    f32 m_fadeStart;
    f32 m_fadeTarget;
    f32 m_fadeTotal;
    f32 m_fadeRemaining;
    i32 m_fadeDisableAtEnd;
    i32 m_fadeDestroyAtEnd;
    u32 m_patchH;
    u32 m_patchV;

    Color m_colorFactor;
    Color m_colorFog;
    u32 m_reservedValue;
    i32 m_renderInTarget;
    i32 m_disableLight;

    GraphicShadow* m_shadow; // owned; null unless the template enables it
};

class GraphicComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(GraphicComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(GraphicComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    GraphicComponent_Template();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return GraphicComponent::GetClassCRCStatic(); }

    u32 m_patchLevel;  // not 0: both subdivisions are patchLevel / 2
    u32 m_patchHLevel; // halved when patchLevel is 0
    u32 m_patchVLevel;
    AABB m_visualAABB;   // actor space; all zero: the actor's own box
    i32 m_reservedFlag;  // kept, not interpreted
    Vec2d m_posOffset;   // drawing offset from the actor position
    Angle m_angleOffset; // radians, added to the actor angle
    Color m_colorAdd;    // added by the patch renderer
    i32 m_disableLight;
    i32 m_forceDisableLight;
    i32 m_useShadow;
    i32 m_shadowFollowsRoot;
    Path m_shadowTexture;
    Vec2d m_shadowSize; // length and thickness, actor-scale units
    f32 m_shadowAlpha;
    f32 m_shadowRayLength;
    Vec3d m_shadowOffset; // ray origin (x, y), depth offset (z)
    f32 m_shadowMaxSlope; // degrees; 0: no limit
    u32 m_blendMode;      // the renderer's GFX_BLENDMODE (0 to 19)
    u32 m_materialType;   // the renderer's GFX_MATERIAL_TYPE (0 to 6)
};

} // namespace ZOK
