#include "game/worldmap/Bor_WM_LevelSpotComponent.h"

#include <cstdio>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/sound/MusicManager.h"
#include "engine/ui/UITextManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/ui/UITextBoxesComponent.h"

namespace ZOK {

void Bor_WM_LevelSpotComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_WM_SpotComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_reservedId0);
    serializer->Serialize(nullptr, m_reservedId1);
    serializer->Serialize(nullptr, m_scoreLineId);
    serializer->Serialize(nullptr, m_timeLineId);
}

ActorComponent* Bor_WM_LevelSpotComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WM_LevelSpotComponent();
}

u32 Bor_WM_LevelSpotComponent_Template::getComponentClassCRC() const {
    return Bor_WM_LevelSpotComponent::GetClassCRCStatic();
}

void Bor_WM_LevelSpotComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_WM_SpotComponent::onActorLoaded(type);
    if (Bor_GameManager* game = Bor_GameManager::get())
        m_state = game->getWMSpotState(m_tag);
}

bool Bor_WM_LevelSpotComponent::canEnter() const {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    if (!config)
        return true;
    return config->getMinBrizzles(m_tag) <= game->getBrizzlesCount() &&
           config->getMinTeeth(m_tag) <= game->getTotalTakenToothCount();
}

void Bor_WM_LevelSpotComponent::updateState() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    const ESpot_State saved = game->getWMSpotState(m_tag);
    if (saved == Spot_Closed)
        changeState(game->getTemplate() ? game->getTemplate()->getDefaultState(m_tag) : Spot_Closed);
    else if (saved == Spot_Locked) {
        if (canEnter())
            changeState(Spot_Open);
    } else
        changeState(saved);
}

void Bor_WM_LevelSpotComponent::onSceneActive() {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    if (config)
        if (const MissionConfig* mission = config->findMissionConfigByType(config->getMapConfigType(m_tag), 1)) {
            if (mission->m_medalSlots.size() == 3)
                m_showBestScore = 1;
            if (mission->m_medalSlots.size() == 6)
                m_showBestScore = m_showBestTime = 1;
        }
    updateState();
    Bor_WM_SpotComponent::onSceneActive();
}

void Bor_WM_LevelSpotComponent::onConnection() {
    Bor_WM_SpotComponent::onConnection();
    if (m_state == Spot_Started || m_state == Spot_Completed)
        return;
    changeState(canEnter() ? Spot_Open : Spot_Locked);
}

void Bor_WM_LevelSpotComponent::onEnter(int playMusic) {
    Bor_WM_SpotComponent::onEnter(playMusic);
    Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    if (!game)
        return;
    // The Brizzles the level still asks for, never below 0.
    const i32 missing = config ? i32(config->getMinBrizzles(m_tag)) - i32(game->getBrizzlesCount()) : 0;
    char text[16];
    std::snprintf(text, sizeof(text), "%d", missing > 0 ? missing : 0);
    if (UITextManager* texts = UITextManager::instance())
        texts->addVariable(StringID(wmspot::MissingBrizzlesVariable), String8(text));
    if (m_absolutePath.isEmpty())
        SceneObjectPathUtils::getAbsolutePathFromObject(m_actor, m_absolutePath);
    game->setWMCurrentLevel(m_absolutePath, m_tag);
    if (!playMusic || !config)
        return;
    const StringID world = game->getWMCurrentWorldTag();
    const StringID music = config->getMapConfigMusic(world);
    if (music.isValid())
        if (MusicManager* manager = MusicManager::instance())
            manager->play(wmspot::MusicSlot, music, wmspot::MusicFade, config->getMusicVolume(world).getValue(),
                          0xFFFFFFFFu, 0);
}

void Bor_WM_LevelSpotComponent::onAction() {
    if (m_state == Spot_Open)
        saveState(Spot_Started);
    if (m_state != Spot_Open && m_state != Spot_Started && m_state != Spot_Completed)
        return;
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->setWMSpotHasWarning(m_tag, 0);
    loadMap();
}

String8 Bor_WM_LevelSpotComponent::formatBestTime(u32 seconds) {
    if (seconds == 0xFFFFFFFFu)
        return String8("--:--");
    if (seconds / 60 > 99)
        return String8("99:99");
    char text[16];
    std::snprintf(text, sizeof(text), "%02u:%02u", seconds / 60, seconds % 60);
    return String8(text);
}

void Bor_WM_LevelSpotComponent::writeInfo() {
    Bor_WM_SpotComponent::writeInfo();
    const Bor_WM_LevelSpotComponent_Template* tpl = DynamicCast<Bor_WM_LevelSpotComponent_Template>(m_template);
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!m_textBoxes || !tpl || !game)
        return;
    if (m_state == Spot_Closed || m_state == Spot_Open) {
        m_textBoxes->setText(tpl->m_scoreLineId, String8(""));
        m_textBoxes->setText(tpl->m_timeLineId, String8(""));
        return;
    }
    if (m_showBestScore) {
        char text[16];
        std::snprintf(text, sizeof(text), "%d", int(game->getLevelBestGletAttack(m_tag)));
        m_textBoxes->setText(tpl->m_scoreLineId, String8(text));
    } else {
        m_textBoxes->setText(tpl->m_scoreLineId, String8(""));
    }
    m_textBoxes->setText(tpl->m_timeLineId,
                         m_showBestTime ? formatBestTime(game->getLevelBestTime(m_tag)) : String8(""));
}

} // namespace ZOK
