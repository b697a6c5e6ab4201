#include "game/collectibles/Bor_SceneSettingsComponent.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

void Bor_SceneSettingsComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_playerLimit);
    serializer->Serialize(nullptr, m_gameManagerFlag);
    serializer->Serialize(nullptr, m_playersCrushable);
    serializer->Serialize(nullptr, m_enemiesCrushable);
    serializer->Serialize(nullptr, m_enemiesNoDamage);
    serializer->Serialize(nullptr, m_cheatFlag);
    for (i32& on : m_powerUps)
        serializer->Serialize(nullptr, on);
}

ActorComponent* Bor_SceneSettingsComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SceneSettingsComponent();
}

u32 Bor_SceneSettingsComponent_Template::getComponentClassCRC() const {
    return Bor_SceneSettingsComponent::GetClassCRCStatic();
}

void Bor_SceneSettingsComponent::applyTemplateSettings() {
    const auto* tpl = DynamicCast<Bor_SceneSettingsComponent_Template>(getTemplate());
    GameManager* game = GameManager::instance();
    if (!tpl || !game)
        return;
    game->setPlayersCrushable(tpl->m_playersCrushable);
}

} // namespace ZOK
