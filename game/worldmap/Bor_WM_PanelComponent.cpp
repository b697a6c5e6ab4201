#include "game/worldmap/Bor_WM_PanelComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/ui/UITextBoxesComponent.h"

namespace ZOK {

void Bor_WM_PanelComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_reservedVec);
    serializer->Serialize(nullptr, m_textLineId);
    serializer->Serialize(nullptr, m_iconActorPath);
}

ActorComponent* Bor_WM_PanelComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WM_PanelComponent();
}

void Bor_WM_PanelComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_levelTag);
}

void Bor_WM_PanelComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_textBoxes = m_actor->GetComponent<UITextBoxesComponent>();
    const Bor_WM_PanelComponent_Template* tpl = DynamicCast<Bor_WM_PanelComponent_Template>(m_template);
    m_iconPathText = tpl ? tpl->m_iconActorPath.getString8() : String8();
}

void Bor_WM_PanelComponent::Update(f32) {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!m_actor || !game)
        return;
    const u32 needed = game->getTemplate() ? game->getTemplate()->getMinBrizzles(m_levelTag) : 0;
    if (game->getBrizzlesCount() < needed) {
        m_text.setTextFormat("[actor:%s] %d", m_iconPathText.cStr(), int(needed));
        const Bor_WM_PanelComponent_Template* tpl = DynamicCast<Bor_WM_PanelComponent_Template>(m_template);
        if (m_textBoxes && tpl) {
            m_textBoxes->setText(tpl->m_textLineId, m_text);
            ++m_writtenFrames;
        }
        return;
    }
    // The requirement is met: the sign goes for good.
    m_disabledSelf = 1;
    m_actor->disable();
}

} // namespace ZOK
