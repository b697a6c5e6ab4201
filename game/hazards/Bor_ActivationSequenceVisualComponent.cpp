/*
 * Turns what the stone reports into a fill time, a beam and two animation inputs. setOccupiedState
 * only stores the stone, the occupant and the target; the next Update derives the progress, the
 * beam's ends and the visibility from them. Draw and updateAnimInput then read those results and
 * change none of them, so what is shown follows the last Update and not the last report. The beam
 * is rebuilt from its control points at every draw.
 */
#include "game/hazards/Bor_ActivationSequenceVisualComponent.h"

#include <cmath>

#include "core/math/Bezier4.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/Texture.h"
#include "game/events/Bor_StoneEvents.h"

namespace ZOK {

void Bor_ActivationSequenceVisualComponent_Template::SerializeImpl(CSerializerObject* serializer,
                                                                   ESerializeFlags flags) {
    // No field name is passed, so the order of the calls is the layout of the data: a field moved
    // or inserted here shifts all that follow it.
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_endOffset);
    serializer->Serialize(nullptr, m_uvLength);
    serializer->Serialize(nullptr, m_uvScrollSpeed);
    serializer->Serialize(nullptr, m_swingAngle1);
    serializer->Serialize(nullptr, m_swingAngle2);
    serializer->Serialize(nullptr, m_swingPeriod1);
    serializer->Serialize(nullptr, m_swingPeriod2);
    serializer->Serialize(nullptr, m_beginWidth);
    serializer->Serialize(nullptr, m_endWidth);
    serializer->Serialize(nullptr, m_texturePath);
    serializer->Serialize(nullptr, m_blendMode);
    // Checked on reading only, so writing never alters the field. The value is unsigned, so one
    // comparison covers the whole range: 19 is kept, 20 becomes 2.
    if (serializer->isReading() && m_blendMode >= BlendModeCount)
        m_blendMode = DefaultBlendMode;
}

ActorComponent* Bor_ActivationSequenceVisualComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ActivationSequenceVisualComponent();
}

u32 Bor_ActivationSequenceVisualComponent_Template::getComponentClassCRC() const {
    return Bor_ActivationSequenceVisualComponent::GetClassCRCStatic();
}

// Null when the template is of another class; the callers test for it before they read a field.
const Bor_ActivationSequenceVisualComponent_Template* Bor_ActivationSequenceVisualComponent::getVisualTemplate() const {
    return DynamicCast<Bor_ActivationSequenceVisualComponent_Template>(m_template);
}

// Gives back the one texture that onActorLoaded added, which needs the actor to be still attached.
Bor_ActivationSequenceVisualComponent::~Bor_ActivationSequenceVisualComponent() {
    if (m_texture.isValid() && m_actor)
        m_actor->removeResource(m_texture);
    m_texture = ResourceID();
}

void Bor_ActivationSequenceVisualComponent::onActorClearComponents() {
    GraphicComponent::onActorClearComponents();
    // Unregisters only if this component is still the registered one, so that another component's
    // registration is not wiped.
    if (m_animComponent && m_animComponent->getUpdateAnimInput() == this)
        m_animComponent->setUpdateAnimInput(nullptr);
    m_animComponent = nullptr;
}

void Bor_ActivationSequenceVisualComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const Bor_ActivationSequenceVisualComponent_Template* tpl = getVisualTemplate();
    if (!tpl || !m_actor)
        return;
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    if (m_animComponent)
        m_animComponent->setUpdateAnimInput(this);
    // A texture already held is kept when the actor is loaded again, so that the single removal in
    // the destructor matches a single addition.
    if (!tpl->m_texturePath.isEmpty() && !m_texture.isValid())
        m_texture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texturePath);
    // The shared sequence, in this order: the two phases, then the scroll.
    Seeder& seeder = Seeder::getSharedSeeder();
    // The shared generator also serves other code, so one draw more or less here changes every
    // later result. A phase is divided by its period again in computeControlPoints: with a period
    // of 0.9 it lies between -0.9 and 0.9, and the sine starts between -1 and 1 radian.
    m_swingPhase1 = seeder.GetFloat(-tpl->m_swingPeriod1, tpl->m_swingPeriod1);
    m_swingPhase2 = seeder.GetFloat(-tpl->m_swingPeriod2, tpl->m_swingPeriod2);
    m_uvScroll = seeder.GetFloat(0.f, tpl->m_uvLength);
    m_actor->registerEvent(Bor_EventQueryEmptyStone::GetClassCRCStatic(), this);
}

// Hands the same event object to the parent, so that an answer written into it reaches the sender.
// Without a parent the query stays as it came.
void Bor_ActivationSequenceVisualComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    if (!m_actor || !DynamicCast<Bor_EventQueryEmptyStone>(event))
        return;
    // The trigger, to which this visual is bound, answers.
    if (const ActorBind* bind = m_actor->getParentBind())
        if (Actor* trigger = ActorRef(bind->getParent()).getActor())
            trigger->onEvent(event);
}

// The progress is left alone here. It falls to 0 only when an Update finds no occupant, and a
// target set below the current progress pulls it down at the next Update.
void Bor_ActivationSequenceVisualComponent::setOccupiedState(ActorRef stone, ActorRef occupant, f32 target) {
    m_stone = stone;
    m_occupant = occupant;
    m_progressTarget = target;
}

f32 Bor_ActivationSequenceVisualComponent::getProgressRatio() const {
    // A target of 0 or less is reached at once: never a division by it.
    if (!(m_progressTarget > 0.f))
        return 1.f;
    return m_progress / m_progressTarget;
}

void Bor_ActivationSequenceVisualComponent::Update(f32 dt) {
    GraphicComponent::Update(dt);
    const Bor_ActivationSequenceVisualComponent_Template* tpl = getVisualTemplate();
    // Cleared first, so the beam shows only if this very update finds everything it needs. The
    // ends are copied here because Draw works from the copies and not from the actors.
    m_isVisible = false;
    const Actor* stone = m_stone.getActor();
    if (stone && m_occupant.getActor() && m_actor && tpl) {
        m_stonePos = stone->get2DPos();
        m_ownPos = m_actor->get2DPos();
        m_time += dt;
        m_uvScroll += tpl->m_uvScrollSpeed;
        m_isVisible = true;
    }
    // Placed after the beam's part: a completed slot keeps its progress for good while its beam
    // goes on following the stone.
    if (m_isCompleted)
        return;
    if (m_occupant.isValid()) {
        const f32 next = m_progress + dt;
        // The progress must land exactly on the target, because isFull compares the two with ==.
        // With a target of 1, a progress of 0.99 and a dt of 0.02, the sum 1.01 is stored as 1.
        m_progress = next < m_progressTarget ? next : m_progressTarget;
        // A target of 0 or less: full at the first occupied update.
        if (!(m_progressTarget > 0.f))
            m_progress = m_progressTarget;
    } else {
        // An occupant who leaves loses the whole fill; nothing drains gradually.
        m_progress = 0.f;
    }
}

void Bor_ActivationSequenceVisualComponent::computeControlPoints(Vec2d out[4]) const {
    const Bor_ActivationSequenceVisualComponent_Template* tpl = getVisualTemplate();
    const f32 endOffset = tpl ? tpl->m_endOffset : 0.f;
    const Vec2d d = m_stonePos - m_ownPos;
    const f32 length = d.norm();
    // Ends that coincide give no direction and would divide by 0. The zero vector makes both
    // handles collapse onto their ends instead.
    const Vec2d u = d.sqrnorm() <= 1e-10f ? Vec2d(0.f, 0.f) : d * (1.f / length);
    // A period of 0 or less holds its handle still.
    const auto swing = [this](f32 phase, f32 period, f32 amplitude) {
        return period > 0.f ? std::sin((m_time + phase) / period) * amplitude : 0.f;
    };
    const f32 a1 = tpl ? swing(m_swingPhase1, tpl->m_swingPeriod1, tpl->m_swingAngle1) : 0.f;
    const f32 a2 = tpl ? swing(m_swingPhase2, tpl->m_swingPeriod2, tpl->m_swingAngle2) : 0.f;
    // With the visual at (0, 0), the stone at (10, 0), an offset of 0.1 and both swings at 0, the
    // points are (0.1, 0), (5.05, 0), (9.95, 0) and (10, 0). A swing only turns a handle about its
    // own end and never changes its length.
    out[0] = m_ownPos + u * endOffset;
    out[1] = out[0] + u.Rotate(-a1) * (0.5f * (length - endOffset));
    out[2] = m_stonePos - u.Rotate(-a2) * (0.5f * endOffset);
    out[3] = m_stonePos;
}

BezierPatchParams Bor_ActivationSequenceVisualComponent::makePatchParams() const {
    const Bor_ActivationSequenceVisualComponent_Template* tpl = getVisualTemplate();
    BezierPatchParams params;
    computeControlPoints(params.m_points);
    if (!tpl)
        return params;
    // Measured along the curve and not between its ends, so that a bent beam repeats its texture
    // more often instead of stretching it. A length of 32 with 16 per repeat gives a span of 2.
    const f32 length = Bezier4<Vec2d>(params.m_points[0], params.m_points[1], params.m_points[2], params.m_points[3])
                           .getLength(LengthSteps);
    // A repeat length of 0 or less stretches one texel row over the beam.
    const f32 span = tpl->m_uvLength > 0.f ? length / tpl->m_uvLength : 0.f;
    params.m_uvStart = Vec2d(m_uvScroll, 0.f);
    params.m_uvEnd = Vec2d(m_uvScroll + span, 1.f);
    params.m_startWidth = tpl->m_beginWidth;
    params.m_endWidth = tpl->m_endWidth;
    params.m_widthRampEnd = 0.f;
    params.m_startTipWidth = 1.f;
    params.m_widthRampStart = 1.f;
    params.m_endTipWidth = 1.f;
    params.m_startColor = getColorFactor();
    // The alpha is set after the colour is copied, so the component's own colour factor supplies
    // only the other channels.
    params.m_startColor.setAlpha(getProgressRatio());
    params.m_endColor = getColorFactor();
    params.m_endColor.setAlpha(0.f);
    params.m_fogColor = getColorFog();
    params.m_alphaRampEnd = 0.f;
    params.m_startTipAlpha = 1.f;
    params.m_alphaRampStart = 1.f;
    params.m_endTipAlpha = 1.f;
    params.m_blendMode = tpl->m_blendMode;
    params.m_uvMode = 0;
    params.m_texture = static_cast<Texture*>(m_texture.getResource());
    params.m_z = m_actor ? m_actor->getDepth() : 0.f;
    params.m_acrossCount = 4;
    params.m_alongCount = 128;
    params.m_alongLimit = 0xFFFFFFFFu;
    return params;
}

void Bor_ActivationSequenceVisualComponent::Draw() {
    if (!m_isVisible)
        return;
    m_patch.drawPatch(makePatchParams());
}

void Bor_ActivationSequenceVisualComponent::updateAnimInput() {
    if (!m_animComponent)
        return;
    // A negative index means that the animation has no such input. The two inputs are looked up
    // separately, so an animation may have just one of them.
    const i32 occupied = m_animComponent->findInputIndex(OccupiedInput);
    if (occupied >= 0)
        m_animComponent->getInputs()[u32(occupied)].setValue(m_occupant.isValid() ? 1.f : 0.f);
    // With a target of 0 the ratio is 1 even in an empty slot; only the other input tells whether
    // somebody is there.
    const i32 progress = m_animComponent->findInputIndex(ProgressInput);
    if (progress >= 0)
        m_animComponent->getInputs()[u32(progress)].setValue(getProgressRatio());
}

} // namespace ZOK
