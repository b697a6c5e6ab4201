/*
 * Moves a sign to the next costume to earn and writes its price each frame, asking the costume
 * room's manager for both. Loading looks up the actor's animation and text box components and
 * keeps the icon path as text, which Update then uses; either component may be absent.
 */
#include "game/hud/Bor_PlayerCostumePriceComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "game/hud/Bor_PlayerCostumeComponent.h"
#include "game/hud/Bor_PlayerCostumeManagerComponent.h"
#include "gameplay/ui/UITextBoxesComponent.h"

namespace ZOK {

void Bor_PlayerCostumePriceComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_offset);
    serializer->Serialize(nullptr, m_textId);
    serializer->Serialize(nullptr, m_iconPath);
}

ActorComponent* Bor_PlayerCostumePriceComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PlayerCostumePriceComponent();
}

void Bor_PlayerCostumePriceComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
}

void Bor_PlayerCostumePriceComponent::onActorLoaded(Pickable::HotReloadType) {
    m_animComponent = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
    m_textBoxes = m_actor ? m_actor->GetComponent<UITextBoxesComponent>() : nullptr;
    const auto* t = DynamicCast<Bor_PlayerCostumePriceComponent_Template>(getTemplate());
    m_iconPathText = t ? t->m_iconPath.getString8() : String8();
}

void Bor_PlayerCostumePriceComponent::Update(f32) {
    const auto* t = DynamicCast<Bor_PlayerCostumePriceComponent_Template>(getTemplate());
    const Bor_PlayerCostumeManagerComponent* manager = Bor_PlayerCostumeComponent::getManager();
    // Stays 0 unless the manager finds a costume, as the call leaves it alone otherwise.
    u32 price = 0;
    const Actor* next = manager ? manager->getNextCostumeAvailable(price) : nullptr;
    m_shown = next && t ? 1 : 0;
    if (m_shown && m_actor) {
        // With the default offset (0, 2), a costume at (10, 3) puts the sign at (10, 5), at the
        // costume's own depth.
        m_actor->setPos(Vec3d(next->getPos().x + t->m_offset.x, next->getPos().y + t->m_offset.y, next->getDepth()));
        m_text.setTextFormat("%u [actor:%s]", price, m_iconPathText.cStr());
        if (m_textBoxes)
            m_textBoxes->setText(t->m_textId, m_text);
    }
    // Set outside the block above so that the sign also disappears when no costume is left.
    if (m_animComponent)
        m_animComponent->m_drawEnabled = m_shown;
}

} // namespace ZOK
