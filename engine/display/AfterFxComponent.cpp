/*
 * Runs one after-effect record for an actor, from loading through timing to drawing. onActorLoaded
 * copies the template's fixed settings into the record and registers for events, Update refreshes
 * the colour and the parameters, and Draw queues a pointer to the component's own record. Events
 * change the state in between: m_enabled gates the work of Update and Draw, and m_timed gates the
 * fade of the linked objects. The fade's clock is m_elapsed, which updateAlpha reads before Update
 * moves it on.
 */
#include "engine/display/AfterFxComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AFTERFX.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/scene/GraphicAlpha.h"
#include "engine/scene/SceneObjectPathUtils.h"

namespace ZOK {

static_assert(AfterFxComponent_Template::GetClassCRCStatic() == 0x98781A09u, "class CRC of the template");
static_assert(AfterFxComponent::GetClassCRCStatic() == 0x721E1295u, "class CRC of the component");

u32 AfterFxComponent::s_totalDraws = 0;

namespace {

// Blend modes from the data are accepted from 0 to 19.
constexpr i32 AfxBlendModeCount = 20;

// Mixes all four channels, alpha included: v = 0.25 gives three quarters of low and one quarter of
// high.
Color afxBlendColors(const Color& low, const Color& high, f32 v) {
    const f32 w = 1.f - v;
    return Color(low.m_r * w + high.m_r * v, low.m_g * w + high.m_g * v, low.m_b * w + high.m_b * v,
                 low.m_a * w + high.m_a * v);
}

} // namespace

// The record is made here and lives as long as the component, so the other methods use m_afterFx
// without testing it for null.
AfterFxComponent::AfterFxComponent()
    : m_afterFx(new (MemoryId::mId_GfxAdapter) AFTERFX()), m_color(Color::black()), m_drawMode(0),
      m_inputUpdater(nullptr), m_elapsed(0.f), m_timed(0), m_enabled(1) {}

AfterFxComponent::~AfterFxComponent() {
    if (m_actor && m_textureId.isValid())
        m_actor->removeResource(m_textureId);
    delete m_afterFx;
}

// The cast is unchecked and relies on m_template being an AfterFxComponent_Template; a null
// template stays null, which the callers test for.
const AfterFxComponent_Template* AfterFxComponent::getAfterFxTemplate() const {
    return static_cast<const AfterFxComponent_Template*>(m_template);
}

void AfterFxComponent::onActorLoaded(Pickable::HotReloadType type) {
    const AfterFxComponent_Template* tpl = getAfterFxTemplate();
    if (!tpl || !m_actor)
        return;
    // On a repeated load the earlier texture is given back before a new one is added, so that
    // additions and removals stay paired. Slot 0 is cleared as well, or a template without a
    // texture would leave the old id in the record.
    if (m_textureId.isValid()) {
        m_actor->removeResource(m_textureId);
        m_textureId = ResourceID();
        m_afterFx->setTexture(0, m_textureId);
    }
    if (!tpl->m_texturePath.isEmpty()) {
        m_textureId = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texturePath);
        m_afterFx->setTexture(0, m_textureId);
    }
    m_color = tpl->m_color;
    m_drawMode = tpl->m_drawMode;
    m_afterFx->m_renderTargetMode = i32(m_drawMode);
    m_afterFx->m_type = tpl->m_afxType;
    // A blend mode the renderer does not have falls back to the default.
    m_afterFx->m_blendMode = GFX_BLENDMODE(
        tpl->m_blendMode >= 0 && tpl->m_blendMode < AfxBlendModeCount ? tpl->m_blendMode : i32(GFX_BLEND_ALPHA));

    // The inputs are rebuilt from their descriptions, so values set by earlier events are lost on
    // a reload.
    m_inputs.clear();
    for (const InputDesc& desc : tpl->m_inputs)
        m_inputs.push_back(Input(desc));

    // onEvent has a branch for each event registered here; handling another event type takes a
    // change in both places.
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventSetFloatInput::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventSetUintInput::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventResetAfterFxAlpha::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventActivate::GetClassCRCStatic(), this);
    m_timed = 0;
    m_elapsed = 0.f;
}

void AfterFxComponent::Update(f32 dt) {
    const AfterFxComponent_Template* tpl = getAfterFxTemplate();
    if (m_enabled && tpl) {
        // Runs before anything below reads m_inputs, so that what it refreshes counts in this same
        // update.
        if (m_inputUpdater)
            m_inputUpdater->updateAfterFxInput();
        // With a colour input, m_color is overwritten in each enabled update, including a value
        // given through setColor; without one it keeps the template's or the last set colour.
        if (tpl->m_colorInput.hasInput()) {
            const f32 v = tpl->m_colorInput.getValue(0.f, dt, m_inputs);
            if (v >= ColorHighThreshold)
                m_color = tpl->m_colorHigh;
            else if (v <= ColorLowThreshold)
                m_color = tpl->m_colorLow;
            else
                m_color = afxBlendColors(tpl->m_colorLow, tpl->m_colorHigh, v);
        }
        // Comes after the colour step so that the internal target is cleared to this update's
        // colour.
        if (m_drawMode == AFTERFX::RT_Internal) {
            if (GFXAdapter* gfx = GFXAdapter::instance()) {
                gfx->setInternalTargetInUse(1);
                gfx->setInternalTargetClearColor(m_color);
            }
        }
        // For these two kinds the mode drops to 0, so Draw queues them at the far depth without an
        // own target. It stays 0 until the next load.
        if (tpl->m_afxType == 9 || tpl->m_afxType == 16)
            m_drawMode = 0;
        if (tpl->m_afxType != 0) {
            // The record holds 8, 8, 8 and 2 parameters: longer lists in the
            // data are cut to that room.
            const u32 floatInputs = u32(tpl->m_floatInputs.size());
            // A connected input wins over the fixed value of the same index, and with neither the
            // record keeps what it has. With one connected input and three fixed values, parameter
            // 0 follows the input, 1 and 2 come from the list, and 3 to 7 stay at their initial 1.
            for (u32 i = 0; i < AFTERFX::ParamCount; ++i) {
                if (i < floatInputs && tpl->m_floatInputs[i].hasInput())
                    m_afterFx->m_floatParams[i] =
                        tpl->m_floatInputs[i].getValue(m_afterFx->m_floatParams[i], dt, m_inputs);
                else if (i < tpl->m_floatParams.size())
                    m_afterFx->m_floatParams[i] = tpl->m_floatParams[i];
            }
            for (u32 i = 0; i < AFTERFX::ParamCount && i < tpl->m_intParams.size(); ++i)
                m_afterFx->m_intParams[i] = tpl->m_intParams[i];
            for (u32 i = 0; i < AFTERFX::ParamCount && i < tpl->m_vectorParams.size(); ++i)
                m_afterFx->m_vectorParams[i] = tpl->m_vectorParams[i];
            for (u32 i = 0; i < AFTERFX::ColorParamCount && i < tpl->m_colorParams.size(); ++i)
                m_afterFx->m_colorParams[i] = tpl->m_colorParams[i];
        }
        if (m_timed) {
            // An input named Timer is optional. The colour and float inputs were read further up,
            // so they see the time written here in the next update.
            const i32 timer = findInputIndex(m_inputs, StringID("Timer"));
            if (timer >= 0)
                m_inputs[u32(timer)].setFromF32(m_elapsed);
            // The fade step runs before the clock moves, so the first one is taken at time 0 and
            // shows the fade's exact starting point.
            updateAlpha(dt);
            m_elapsed += dt;
        }
    }
    // Outside the enabled test, so the bounds follow the actor while the effect is off too.
    updateAABB();
}

void AfterFxComponent::updateAlpha(f32 dt) {
    const AfterFxComponent_Template* tpl = getAfterFxTemplate();
    if (!tpl || !m_actor)
        return;
    // Tests the time this step would reach. With a duration of 5 and steps of 0.5, the step from
    // 4.5 still fades; the one from 5 passes the end and may disable the effect. After that
    // m_elapsed is 5.5, so the inner test fails and an effect enabled again later is not switched
    // off a second time.
    if (m_elapsed + dt > tpl->m_duration) {
        if (m_elapsed <= tpl->m_duration && tpl->m_disableAtEnd)
            m_enabled = 0;
        return;
    }
    if (tpl->m_fadeKind != 1 && tpl->m_fadeKind != 2)
        return;
    const ActorLinkedChildren* links = m_actor->getLinkedChildren();
    if (!links)
        return;
    f32 alpha = 0.f;
    if (tpl->m_fadeKind == 1) {
        // A fade of no length is a step at the trigger.
        f32 f = tpl->m_fadeDuration > 0.f ? m_elapsed / tpl->m_fadeDuration : 1.f;
        f = f < 0.f ? 0.f : (f > 1.f ? 1.f : f);
        // With a fade of 2 seconds, 0.5 elapsed gives f = 0.25: alpha 0.25 when fading in, 0.75
        // when fading out.
        alpha = tpl->m_fadeIn ? f : 1.f - f;
    }
    // Read at each step, so a radial front moves along with its actor.
    const Vec2d center = m_actor->get2DPos();
    for (u32 i = 0; i < links->getLinkedChildCount(); ++i) {
        // Paths are resolved again at each step and a missing object is passed over, so no pointer
        // to a linked object has to stay valid between steps.
        Pickable* object = SceneObjectPathUtils::getObjectFromRelativePath(m_actor, links->getLinkedChildPath(i));
        if (!object)
            continue;
        if (tpl->m_fadeKind == 1)
            GraphicAlpha::setAlpha(object, alpha);
        else
            GraphicAlpha::setRadialAlpha(object, center, tpl->m_radialSpeed, m_elapsed, tpl->m_fadeDuration,
                                         tpl->m_fadeIn);
    }
}

void AfterFxComponent::updateAABB() {
    const AfterFxComponent_Template* tpl = getAfterFxTemplate();
    if (!tpl || !m_actor)
        return;
    // Only scale and position are applied to the local box, not the actor's rotation. With x from
    // -1 to 1, scale 2 and position 10, the result spans 8 to 12.
    const Vec2d& scale = m_actor->getScale();
    const Vec2d a(tpl->m_localBox.getMin().x * scale.x, tpl->m_localBox.getMin().y * scale.y);
    const Vec2d b(tpl->m_localBox.getMax().x * scale.x, tpl->m_localBox.getMax().y * scale.y);
    const Vec2d pos = m_actor->get2DPos();
    // The box begins as a point at the actor's position, so it covers that point even when the
    // local box lies to one side of it.
    AABB box(pos);
    box.grow(a + pos);
    box.grow(b + pos);
    m_actor->growRelativeAABBFromAbsolute(box);
}

void AfterFxComponent::Draw() {
    const AfterFxComponent_Template* tpl = getAfterFxTemplate();
    if (!m_enabled || !tpl || tpl->m_afxType == 0 || !m_actor)
        return;
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return;
    // Copied again because Update may have changed the mode since loading.
    m_afterFx->m_renderTargetMode = i32(m_drawMode);
    const f32 z = m_actor->getPos().z;
    const f32 far = 5.f * z + tpl->m_farOffset;
    f32 depth = far;
    // An own target has to start before what lies in its range is drawn, so the record is queued
    // at the near depth and carries the far one in m_depth. With z 2 and offsets -1000 and 1000 it
    // is queued at -990 and drawn at 1010.
    if (m_drawMode == AFTERFX::RT_Own) {
        m_afterFx->m_renderTargetColor = m_color;
        const f32 near = 5.f * z + tpl->m_nearOffset;
        m_afterFx->m_startDepth = near;
        depth = near;
    } else {
        m_afterFx->m_startDepth = 0.f;
    }
    m_afterFx->m_depth = far;
    gfx->addPrimitiveInZList(m_afterFx, GFX_ITF_AFTERFX, nullptr, depth, 0, ObjectRef::InvalidRef);
    ++s_totalDraws;
}

void AfterFxComponent::onEvent(Event* event) {
    if (!event)
        return;
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        // Switching the trigger off pauses the clock: m_elapsed is kept, and a later activation
        // carries on from there.
        m_timed = trigger->m_activated ? 1 : 0;
    } else if (DynamicCast<EventSetFloatInput>(event) || DynamicCast<EventSetUintInput>(event)) {
        setInputFromEvent(m_inputs, event);
    } else if (DynamicCast<EventResetAfterFxAlpha>(event)) {
        // The zero-length step applies the alpha of time 0 at once, even while the component is
        // disabled or not timed.
        m_elapsed = 0.f;
        updateAlpha(0.f);
    } else if (EventActivate* activate = DynamicCast<EventActivate>(event)) {
        m_enabled = activate->getActivate() ? 1 : 0;
    }
}

AfterFxComponent_Template::AfterFxComponent_Template()
    : m_afxType(0), m_blendMode(2), m_nearOffset(-1000.f), m_farOffset(1000.f), m_drawMode(0), m_color(Color::black()),
      m_colorLow(Color::black()), m_colorHigh(Color::black()), m_fadeKind(0), m_radialSpeed(1.f), m_fadeDuration(1.f),
      m_fadeIn(0), m_duration(5.f), m_localBox(), m_disableAtEnd(0) {}

// The fields carry no names, so their order is the data format: moving, adding or dropping a line
// shifts what the later fields receive.
void AfterFxComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_afxType);
    serializer->Serialize(nullptr, m_blendMode);
    serializer->Serialize(nullptr, m_nearOffset);
    serializer->Serialize(nullptr, m_farOffset);
    serializer->Serialize(nullptr, m_drawMode);
    serializer->Serialize(nullptr, m_color);
    serializer->Serialize(nullptr, m_floatParams, flags);
    serializer->Serialize(nullptr, m_intParams, flags);
    serializer->Serialize(nullptr, m_vectorParams, flags);
    serializer->Serialize(nullptr, m_colorParams, flags);
    serializer->Serialize(nullptr, m_inputs, flags);
    serializer->Serialize(nullptr, m_floatInputs, flags);
    serializer->Serialize(nullptr, m_colorLow);
    serializer->Serialize(nullptr, m_colorHigh);
    m_colorInput.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_texturePath);
    serializer->Serialize(nullptr, m_fadeKind);
    serializer->Serialize(nullptr, m_radialSpeed);
    serializer->Serialize(nullptr, m_fadeDuration);
    serializer->Serialize(nullptr, m_fadeIn);
    serializer->Serialize(nullptr, m_duration);
    m_localBox.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_disableAtEnd);
}

ActorComponent* AfterFxComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) AfterFxComponent();
}

} // namespace ZOK
