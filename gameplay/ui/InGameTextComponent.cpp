/*
 * Shows a localised line in a text box and drives an animation whose scale input follows the
 * length of the text. setText stores the line, prepareText turns its character count into a target
 * scale from 0 to 1, Update moves the scale towards it like a damped spring, and updateAnimInput
 * hands the result to the animation. m_dirty marks a line that still has to be prepared, which
 * waits for onBecomeActive if the actor is inactive.
 */
#include "gameplay/ui/InGameTextComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/InputCriterias.h"
#include "gameplay/ui/UITextBox.h"
#include "gameplay/ui/UITextBoxesComponent.h"

namespace ZOK {

void InGameTextComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_animated = m_actor->GetComponent<AnimatedComponent>();
    if (m_animated) {
        m_animated->setUpdateAnimInput(this);
        m_animated->m_priority2D = AnimationDepthRank;
    }
    m_textBoxes = m_actor->GetComponent<UITextBoxesComponent>();
}

void InGameTextComponent::onBecomeActive() {
    if (m_animated)
        m_animated->m_visible = m_lineId.isValid() ? 1 : 0;
    if (m_dirty) {
        prepareText();
        // A line set while the actor was inactive starts at its final size with no speed left
        // over, instead of springing into place on view.
        m_scale = m_targetScale;
        m_scaleSpeed = 0.f;
    }
}

void InGameTextComponent::setText(const LocalisationId& id) {
    if (id == m_lineId)
        return;
    m_lineId = id;
    // An invalid id hides the animation and leaves the text box and target scale as they were.
    if (!id.isValid()) {
        if (m_animated)
            m_animated->m_visible = 0;
        return;
    }
    m_dirty = 1;
    // On an active actor only the target changes here, so the scale moves to its new value over
    // the next updates.
    if (m_actor && m_actor->isActive())
        prepareText();
}

void InGameTextComponent::prepareText() {
    const InGameTextComponent_Template* tpl = static_cast<const InGameTextComponent_Template*>(m_template);
    const u32 n = UITextBox::calculateNumOfCharactersFromLoc(m_lineId);
    if (tpl) {
        const u32 lo = tpl->m_minCharacters, hi = tpl->m_maxCharacters;
        if (hi > lo) {
            // Clamped before the subtraction, which is unsigned and would wrap for short texts.
            // With limits 10 and 50, 30 characters give 20 / 40 = 0.5, 5 give 0 and 80 give 1.
            const u32 k = n < lo ? lo : (n > hi ? hi : n);
            m_targetScale = f32(k - lo) / f32(hi - lo);
        } else {
            // The data breaks "max greater than min": a step at the minimum
            // instead of a division by zero or less.
            m_targetScale = n > lo ? 1.f : 0.f;
        }
    }
    m_dirty = 0;
    if (m_textBoxes && tpl)
        m_textBoxes->setLineId(tpl->m_textFieldName, m_lineId);
    if (m_animated)
        m_animated->m_visible = 1;
}

void InGameTextComponent::updateScale(f32 dt) {
    const InGameTextComponent_Template* tpl = static_cast<const InGameTextComponent_Template*>(m_template);
    if (!tpl)
        return;
    // Stiffness pulls towards the target and damping works against the current speed. The speed is
    // updated first and the new value moves the scale: from rest at 0 with target 1, stiffness 100
    // and dt 0.01, the speed becomes 1 and the scale 0.01.
    m_scaleSpeed += ((m_targetScale - m_scale) * tpl->m_stiffness - m_scaleSpeed * tpl->m_damping) * dt;
    m_scale += m_scaleSpeed * dt;
}

void InGameTextComponent::Update(f32 dt) { updateScale(dt); }

void InGameTextComponent::updateAnimInput() {
    if (!m_animated)
        return;
    const i32 scale = m_animated->findInputIndex(StringID(ScaleInput));
    // A negative index means the animation has no such input, so it is skipped before the cast to
    // unsigned.
    if (scale >= 0)
        m_animated->getInputs()[u32(scale)].setValue(m_scale);
    const i32 appear = m_animated->findInputIndex(StringID(AppearInput));
    if (appear >= 0)
        m_animated->getInputs()[u32(appear)].setValue(u32(m_appear));
}

void InGameTextComponent::playAppear() {
    m_appear = 1;
    if (m_animated)
        m_animated->resetTree();
}

void InGameTextComponent::playDisappear() {
    m_appear = 0;
    // Restarts the animation tree after m_appear has changed; isDisappearFinished then asks this
    // same animation whether it has ended.
    if (m_animated)
        m_animated->resetTree();
}

bool InGameTextComponent::isDisappearFinished() const {
    if (m_appear)
        return false;
    // Without an animation there is nothing to wait for, so the disappearance counts as finished
    // at once.
    return m_animated ? m_animated->isAnimToPlayFinished() : true;
}

void InGameTextComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_textFieldName);
    serializer->Serialize(nullptr, m_stiffness);
    serializer->Serialize(nullptr, m_damping);
    serializer->Serialize(nullptr, m_minCharacters);
    serializer->Serialize(nullptr, m_maxCharacters);
}

ActorComponent* InGameTextComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) InGameTextComponent();
}

} // namespace ZOK
