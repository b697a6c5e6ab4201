#pragma once
// Places one after-effect pass (blur, glow, colour screen, border bright...)
// in the depth list at its actor's depth: plain (drawn at 5 z + far offset),
// over a depth range (5 z + near offset to 5 z + far offset, in its own
// render target of the current colour) or with the renderer's internal
// target cleared to that colour. The record's parameters come from the
// template and from named inputs; the colour can be cross-faded between two
// colours by an input. An activating EventTrigger starts a timed phase in
// which the objects linked to the actor fade their alpha, plainly or as a
// front spreading from the actor; EventResetAfterFxAlpha starts it again.
//
// Template record (positional): kind (0 to 13; 0 draws nothing), blend
// mode, near offset, far offset, draw mode (u32), colour, float, int,
// vector and colour parameter lists, inputs, float inputs (input i drives
// float parameter i), low and high colours, colour input, texture, fade
// kind (0 none, 1 plain, 2 radial), radial speed (units per second), fade
// duration (s), fade in, duration of the timed phase (s), local box,
// disable at end. Lists are a count then one group per element.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/events/InputCriterias.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class AFTERFX;
class AfterFxComponent_Template;

// What refreshes an after-effect's inputs once at the start of each enabled
// update; nothing in the engine sets one.
class AfterFxInputUpdater {
public:
    virtual ~AfterFxInputUpdater() {}
    virtual void updateAfterFxInput() = 0;
};

class AfterFxComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(AfterFxComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(AfterFxComponent, MemoryId::mId_Factory)

public:
    // The colour input's value at or beyond which one colour is taken whole.
    static constexpr f32 ColorHighThreshold = 0.98f;
    static constexpr f32 ColorLowThreshold = 0.02f;

    AfterFxComponent();
    // Gives the texture back to the actor and destroys the record.
    ~AfterFxComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return true; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void Draw() override;
    void onEvent(Event* event) override;

    // One step of the timed fade of the linked objects.
    void updateAlpha(f32 dt);
    void updateAABB();

    const AfterFxComponent_Template* getAfterFxTemplate() const;
    const AFTERFX& getRecord() const { return *m_afterFx; }
    const Color& getColor() const { return m_color; }
    // The colour used from the next draw (a controller on the actor drives it).
    void setColor(const Color& color) { m_color = color; }
    u32 getDrawMode() const { return m_drawMode; }
    SafeArray<Input>& getInputs() { return m_inputs; }
    const ResourceID& getTextureId() const { return m_textureId; }
    f32 getElapsed() const { return m_elapsed; }
    i32 isTimed() const { return m_timed; }
    i32 isEnabled() const { return m_enabled; }
    void setInputUpdater(AfterFxInputUpdater* updater) { m_inputUpdater = updater; }

    // Draws since start-up (for reports).
    static u32 s_totalDraws;

private:
    AFTERFX* m_afterFx; // owned
    Color m_color;
    u32 m_drawMode;
    SafeArray<Input> m_inputs;
    AfterFxInputUpdater* m_inputUpdater;
    ResourceID m_textureId;
    f32 m_elapsed;
    i32 m_timed;
    i32 m_enabled;
};

class AfterFxComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(AfterFxComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(AfterFxComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    AfterFxComponent_Template();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return AfterFxComponent::GetClassCRCStatic(); }

    i32 m_afxType;
    i32 m_blendMode;
    f32 m_nearOffset;
    f32 m_farOffset;
    u32 m_drawMode;
    Color m_color;
    Vector<f32> m_floatParams;
    Vector<i32> m_intParams;
    Vector<Vec3d> m_vectorParams;
    Vector<Color> m_colorParams;
    Vector<InputDesc> m_inputs;
    Vector<ProceduralInputData> m_floatInputs;
    Color m_colorLow;
    Color m_colorHigh;
    ProceduralInputData m_colorInput;
    Path m_texturePath;
    i32 m_fadeKind;
    f32 m_radialSpeed;  // units per second
    f32 m_fadeDuration; // seconds
    i32 m_fadeIn;
    f32 m_duration; // seconds of the timed phase
    AABB m_localBox;
    i32 m_disableAtEnd;
};

} // namespace ZOK
