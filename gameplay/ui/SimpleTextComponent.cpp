/*
 * Copies placed text settings into the UITextBox on the same actor. Activation looks the box up
 * and raises m_needsUpdate; the next Update() hands everything over through updateText() and
 * lowers the flag, so Update() passes on later field changes only after the flag is raised again.
 * Activation events go straight to the box and leave the flag alone.
 */
#include "gameplay/ui/SimpleTextComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/EventActivate.h"
#include "gameplay/ui/UITextBox.h"

namespace ZOK {

void SimpleTextComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    // Fields are read and written by position, so this order is the data format.
    serializer->Serialize(nullptr, m_text);
    serializer->Serialize(nullptr, m_lineId);
    serializer->Serialize(nullptr, m_reservedInt);
    serializer->Serialize(nullptr, m_width);
    serializer->Serialize(nullptr, m_height);
    serializer->Serialize(nullptr, m_textSize);
    serializer->Serialize(nullptr, m_textColor);
    serializer->Serialize(nullptr, m_backgroundColor);
    serializer->Serialize(nullptr, m_centered);
}

void SimpleTextComponent::onActorLoaded(Pickable::HotReloadType) {
    if (m_actor)
        m_actor->registerEvent(EventActivate::GetClassCRCStatic(), this);
}

void SimpleTextComponent::onBecomeActive() {
    m_textBox = m_actor ? m_actor->GetComponent<UITextBox>() : nullptr;
    m_needsUpdate = 1;
}

void SimpleTextComponent::Update(f32) {
    // The flag stays raised while there is no box, so the work is done once one has been found.
    if (m_textBox && m_needsUpdate) {
        updateText();
        m_needsUpdate = 0;
    }
}

void SimpleTextComponent::updateText() {
    if (!m_textBox || !m_actor)
        return;
    TextInfo record;
    record.m_text = m_text;
    record.m_lineId = m_lineId;
    record.m_color = m_textColor.getAsU32();
    record.m_size = m_textSize;
    const Vec2d& scale = m_actor->getScale();
    const UITextBox::BoxPosition position = m_centered ? UITextBox::BoxPosition_Center : UITextBox::BoxPosition_TopLeft;
    // Only the box follows the actor's scale: a width of 200 at scale 1.5 gives 300, while the
    // text size is passed as placed.
    m_textBox->setData(m_actor->getPos(), m_textSize, record, m_width * scale.x, m_height * scale.y, 0, Vec2d(0.f, 0.f),
                       Vec2d(1.f, 1.f), m_backgroundColor.getAsU32(), 1, position, Vec2d(0.f, 0.f), 0x000000FFu, 1.f,
                       ResourceID(), 0xFFFFFFFFu, 0xFFFFFFFFu, 0);
}

void SimpleTextComponent::onEvent(Event* event) {
    if (EventActivate* activate = DynamicCast<EventActivate>(event)) {
        if (!m_textBox)
            return;
        if (activate->m_activate)
            m_textBox->show();
        else
            m_textBox->hide();
    }
}

ActorComponent* SimpleTextComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) SimpleTextComponent();
}

} // namespace ZOK
