/*
 * Runs a menu button whose state selects its animation, its vertical slide and its scale, and
 * places a separately spawned actor that carries its text. Update() calls updateState() once per
 * normal update; that moves and scales the button and may switch state, after which the text actor
 * is placed from the button or from a bone of its animation. Up to two linked neighbour buttons
 * are consulted, so an idle button can move aside or shrink while one of them is selected. The
 * starting position and scale are captured on the first update, and later motion is measured from
 * them.
 */
#include "gameplay/ui/UIButtonComponent.h"

#include <cmath>

#include "core/math/Color.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/ui/UIMenu.h"
#include "engine/ui/UIMenuManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/ui/UITextBox.h"

namespace ZOK {

namespace {

// The cast is unchecked, so the component must have been made from a UIButtonComponent_Template;
// null stays null, and the callers test for it.
const UIButtonComponent_Template* buttonTemplateOf(const TemplateActorComponent* tpl) {
    return static_cast<const UIButtonComponent_Template*>(tpl);
}

} // namespace

const char* UIButtonComponent::animationName(ButtonState state) {
    switch (state) {
    case State_Rollover:
        return "rollover";
    case State_Rollout:
        return "rollout";
    case State_Released:
        return "release";
    case State_Pressed:
        return "press";
    case State_IdleSelected:
        return "idle_selected";
    case State_Idle:
    default:
        return "idle";
    }
}

void UIButtonComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    UIComponent::SerializeImpl(serializer, flags);
    // The id is reached through its accessors, so a local copy takes the serialized value and is
    // stored back afterwards.
    LocalisationId id = getTextId();
    serializer->Serialize(nullptr, id);
    setTextId(id);
    serializer->Serialize(nullptr, m_neighbourOffset1);
    serializer->Serialize(nullptr, m_neighbourOffset2);
    serializer->Serialize(nullptr, m_shrinkWithNeighbours);
}

void UIButtonComponent::onActorLoaded(Pickable::HotReloadType type) {
    UIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    const UIButtonComponent_Template* tpl = buttonTemplateOf(m_template);
    m_actor->setFlag(Pickable::Flag_AlwaysVisible, true); // a menu's button is not culled by the camera
    m_link = m_actor->GetComponent<LinkComponent>();
    if (tpl && !tpl->m_textActorPath.isEmpty()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_generator, tpl->m_textActorPath);
    }
    if (tpl && tpl->m_is2D)
        m_actor->setActorFlag(Actor::ActorFlag_Has2DComponents, true);
    m_firstUpdate = 1;
    // Neighbours are used only with exactly two linked children. The slot follows the link order,
    // so the first child goes with m_neighbourOffset1 and the second with m_neighbourOffset2; a
    // child that is not a button leaves its slot unset.
    if (m_link && m_link->getLinkedChildCount() == 2) {
        ActorRef* slots[2] = {&m_neighbour1, &m_neighbour2};
        for (u32 i = 0; i < 2; ++i) {
            Actor* child = DynamicCast<Actor>(m_link->getChildObject(m_link->getLinkedChildPath(i)));
            if (child && child->GetComponent<UIButtonComponent>())
                *slots[i] = ActorRef(child);
        }
    }
}

void UIButtonComponent::onBecomeActive() { changeState(isSelected() ? State_IdleSelected : State_Idle); }

void UIButtonComponent::onActorClearComponents() {
    // The text actor was spawned for this button alone, so it is destroyed along with the button's
    // components.
    if (Actor* text = m_textActor.getActor())
        text->requestDestruction();
    m_textActor = ActorRef();
    UIComponent::onActorClearComponents();
}

void UIButtonComponent::clear() {
    if (UIMenu* menu = getOwnerMenu())
        menu->removeUIComponent(this);
}

void UIButtonComponent::Update(f32 dt) {
    UIComponent::Update(dt);
    if (!m_actor)
        return;
    // Captures the resting placement before a slide or scale has changed it. The function returns
    // here because updateState() multiplies by m_initialScale and may slide back to m_initialRelY,
    // and both must be known first.
    if (m_firstUpdate) {
        const Vec2d rel = getRelativePos();
        m_initialRelX = rel.x;
        m_initialRelY = rel.y;
        m_initialScale = m_actor->getScale();
        m_firstUpdate = 0;
        return;
    }
    const UIButtonComponent_Template* tpl = buttonTemplateOf(m_template);
    if (!m_textActor.isValid() && tpl && !tpl->m_textActorPath.isEmpty()) {
        // The spawnee may not be available yet; the reference then stays invalid and the next
        // update asks again.
        if (Actor* text = m_generator.getSpawnee(m_actor->getScene(), m_actor->getPos(), m_actor->getAngle())) {
            text->setActorFlag(Actor::ActorFlag_Has2DComponents, true);
            m_textActor = ActorRef(text);
        }
    }
    Actor* text = m_textActor.getActor();
    if (text && m_textNeedsUpdate) {
        UITextBox* box = text->GetComponent<UITextBox>();
        // An actor without a text box is placed this one time and then left alone. With a box the
        // flag is not lowered here, so the text follows the button on every update.
        if (!box)
            m_textNeedsUpdate = 0;
        TextInfo record;
        record.m_lineId = getTextId();
        record.m_color = getColor();
        record.m_size = getFontHeight();
        record.m_text = String(getText().cStr());
        Vec3d pos = m_actor->getPos();
        Vec2d scale(1.f, 1.f);
        f32 angle = m_actor->getAngle();
        // Must come before updateTextFromAnim(), which reads the actor scale that this call sets.
        updateState(pos, scale, angle);
        if (m_animLight) {
            Vec2d animScale(1.f, 1.f);
            updateTextFromAnim(pos, animScale, angle);
            // The pulse and the bone's own scale combine: 1.1 and 2 give 2.2.
            scale = Vec2d(scale.x * animScale.x, scale.y * animScale.y);
        }
        text->setPos(pos);
        text->setAngle(angle);
        text->setScale(scale);
        if (box) {
            const UIComponent_Template* base = getUITemplate();
            box->setData(pos, getFontHeight(), record, 0.f, 0.f, getDepthRank(), Vec2d(0.f, 0.f), Vec2d(1.f, 1.f),
                         0xFFFFFFFFu, 0, UITextBox::BoxPosition_Center, getShadowOffset(), getShadowColor(),
                         base ? base->m_lineSpacing : 1.f, ResourceID(), getFont(), base ? base->m_alignment : 0u,
                         base ? base->m_centerVertically : 0u);
        }
    } else {
        // No text to place: the state table still runs for the button.
        Vec3d pos = m_actor->getPos();
        Vec2d scale(1.f, 1.f);
        f32 angle = m_actor->getAngle();
        updateState(pos, scale, angle);
    }
    m_pulseTime += dt;
}

void UIButtonComponent::changeState(ButtonState state) {
    // Repeating the current state must not restart its animation or its pulse.
    if (state == m_state)
        return;
    m_state = state;
    changeAnimation(StringID(animationName(state)));
    // The pulse starts from time 0, where its sine is 0, so the text begins at its normal size
    // without a jump.
    if (state == State_IdleSelected)
        m_pulseTime = 0.f;
}

void UIButtonComponent::changeAnimation(const StringID& name) {
    if (!m_animLight)
        return;
    const i32 index = m_animLight->getSubAnimSet().getSubAnimIndex(name);
    // A name missing from the animation set leaves the current animation playing and m_animName
    // unchanged.
    if (index < 0)
        return;
    m_animName = name;
    m_animLight->setAnim(name, 0xFFFFFFFFu);
    m_animIndex = index;
}

bool UIButtonComponent::hasAnimation() const {
    // Asks whether the set holds an animation for the current state, not whether one is playing;
    // updateState() uses the answer to choose between animation and pulse.
    return m_animLight && m_animLight->getSubAnimSet().getSubAnimIndex(StringID(animationName(m_state))) >= 0;
}

bool UIButtonComponent::isAnimationFinished() const { return m_animLight && m_animLight->isAnimToPlayFinished(); }

void UIButtonComponent::pulse(Vec2d& scale) {
    const UIButtonComponent_Template* tpl = buttonTemplateOf(m_template);
    const f32 amplitude = tpl ? tpl->m_pulseAmplitude : 1.5f;
    const f32 frequency = tpl ? tpl->m_pulseFrequency : 2.f;
    // Swings around 1: with amplitude 0.1 and frequency 2, time 0.125 gives 1.1 and time 0.375
    // gives 0.9.
    m_pulseValue = 1.f + amplitude * std::sin(MTH_2PI * frequency * m_pulseTime);
    scale = Vec2d(m_pulseValue, m_pulseValue);
}

void UIButtonComponent::updateState(Vec3d&, Vec2d& scale, f32&) {
    f32 target = 1.f;
    // Read once before the switch, so a state change made below does not alter the path taken in
    // this update.
    const bool animated = hasAnimation();
    switch (m_state) {
    case State_Idle:
        updateRelativePosFromTarget(getTargetPos());
        target = updateMinActorScale();
        break;
    case State_Pressed:
    case State_Released:
        updateRelativePosFromTarget(0.5f);
        if (animated) {
            // Press and release both settle in the selected state, once their animation has ended
            // or at once when they have none.
            if (isAnimationFinished())
                changeState(State_IdleSelected);
        } else {
            pulse(scale);
            changeState(State_IdleSelected);
        }
        break;
    case State_Rollout:
        if (animated) {
            target = updateMinActorScale();
            if (isAnimationFinished())
                changeState(State_Idle);
        } else {
            changeState(State_Idle);
        }
        updateRelativePosFromTarget(getTargetPos());
        break;
    case State_Rollover:
        // Without a rollover animation the selected state is entered at once; otherwise it waits
        // for the end of the animation.
        if (!animated || isAnimationFinished())
            changeState(State_IdleSelected);
        updateRelativePosFromTarget(0.5f);
        break;
    case State_IdleSelected:
        if (!animated)
            pulse(scale);
        updateRelativePosFromTarget(0.5f);
        break;
    }
    const UIButtonComponent_Template* tpl = buttonTemplateOf(m_template);
    // Covers a fixed part of the remaining distance per update: from 1 towards 0.5 with a blend of
    // 0.1 it gives 0.95, then 0.905. A blend of 1 jumps straight to the target.
    m_scaleFactor += (target - m_scaleFactor) * (tpl ? tpl->m_scaleBlend : 1.f);
    // Multiplies the captured scale, not the current one, so the factor does not build up from
    // update to update.
    if (m_actor)
        m_actor->setScale(Vec2d(m_initialScale.x * m_scaleFactor, m_initialScale.y * m_scaleFactor));
}

bool UIButtonComponent::neighbourIsSelected(const ActorRef& ref, bool needsShrinkFlag) {
    const Actor* actor = ref.getActor();
    const UIButtonComponent* button = actor ? actor->GetComponent<UIButtonComponent>() : nullptr;
    if (!button)
        return false;
    const ButtonState s = button->getButtonState();
    // Rollover, pressed, released and idle-selected all count as selected; a button rolling out
    // already counts as idle, so its neighbours start back at once.
    if (s == State_Idle || s == State_Rollout)
        return false;
    // When asked for, the neighbour's own shrink flag must be set too, so shrinking needs the
    // consent of both buttons.
    return !needsShrinkFlag || button->m_shrinkWithNeighbours;
}

f32 UIButtonComponent::getTargetPos() const {
    // The first neighbour wins when both are selected. With m_neighbourOffset1 at 0.2 the target
    // is 0.7; with neither selected the button returns to its captured height.
    if (neighbourIsSelected(m_neighbour1, false))
        return 0.5f + m_neighbourOffset1;
    if (neighbourIsSelected(m_neighbour2, false))
        return 0.5f + m_neighbourOffset2;
    return m_initialRelY;
}

void UIButtonComponent::updateRelativePosFromTarget(f32 target) {
    // Only a button with a link component slides; others keep their placed position in every
    // state.
    if (!m_link)
        return;
    const UIButtonComponent_Template* tpl = buttonTemplateOf(m_template);
    Vec2d rel = getRelativePos();
    // Closes a fixed part of the gap per update: from 0.9 towards 0.5 with a factor of 0.1 it
    // gives 0.86, then 0.824.
    rel.y += (target - rel.y) * (tpl ? tpl->m_slideFactor : 0.1f);
    setRelativePos(rel);
}

f32 UIButtonComponent::updateMinActorScale() const {
    if (!m_shrinkWithNeighbours)
        return 1.f;
    const UIButtonComponent_Template* tpl = buttonTemplateOf(m_template);
    if (neighbourIsSelected(m_neighbour1, true) || neighbourIsSelected(m_neighbour2, true))
        return tpl ? tpl->m_neighbourScale : 0.5f;
    return 1.f;
}

void UIButtonComponent::updateTextFromAnim(Vec3d& pos, Vec2d& scale, f32& angle) {
    if (!m_animLight || !m_actor)
        return;
    // Set before the bone lookup, so the colour also reaches an animation that has no text bone.
    m_animLight->setColorFactor(Color(ColorInteger(getActorColor())));
    const i32 index = m_animLight->getBoneIndex(StringID("b_text01"));
    // Without the bone, position, scale and angle keep the values the caller passed in.
    if (index < 0)
        return;
    Vec3d start = pos, end = pos;
    m_animLight->getBonePos(u32(index), start, 0);
    m_animLight->getBonePos(u32(index), end, 1);
    m_animLight->getBoneScale(u32(index), scale);
    if (m_actor->is2D()) {
        // Bone space, y down: into the actor's screen placement.
        const Vec3d& o = m_actor->getPos();
        const Vec2d& s = m_actor->getScale();
        const f32 c = std::cos(m_actor->getAngle()), sn = std::sin(m_actor->getAngle());
        // Both ends get the same transform, so the direction between them includes the actor's
        // rotation and scale.
        for (Vec3d* q : {&start, &end}) {
            const f32 x = q->x * s.x, y = -q->y * s.y;
            q->x = o.x + c * x - sn * y;
            q->y = o.y + sn * x + c * y;
        }
    }
    pos = start;
    f32 dx = end.x - start.x, dy = end.y - start.y;
    const f32 len2 = dx * dx + dy * dy;
    if (len2 > 1e-10f) {
        const f32 len = std::sqrt(len2);
        dx /= len;
        dy /= len;
    } else {
        dx = dy = 0.f;
    }
    const f32 dot = dx;
    // The angle comes from the x part of the unit direction. Rounding can push that slightly past
    // 1 or -1, where acos has no result, so those cases are answered directly.
    angle = dot > 1.f ? 0.f : (dot < -1.f ? MTH_PI : std::acos(dot));
    // acos covers only 0 to pi, so the sign comes from y: the direction (0, -1) gives pi/2 and
    // then -pi/2.
    if (dy < 0.f)
        angle = -angle;
}

void UIButtonComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    UIComponent_Template::SerializeImpl(serializer, flags);
    // The base fields come first and these follow by position, so reordering them changes the
    // template's data format.
    serializer->Serialize(nullptr, m_slideFactor);
    serializer->Serialize(nullptr, m_textActorPath);
    serializer->Serialize(nullptr, m_pulseAmplitude);
    serializer->Serialize(nullptr, m_pulseFrequency);
    serializer->Serialize(nullptr, m_is2D);
    serializer->Serialize(nullptr, m_scaleBlend);
    serializer->Serialize(nullptr, m_neighbourScale);
}

ActorComponent* UIButtonComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) UIButtonComponent();
}

} // namespace ZOK
