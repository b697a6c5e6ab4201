/*
 * Shows a localized tutorial text that suits the pad in use while a player stands in the actor's
 * detector, and hides it otherwise. Update decides between show and hide; show picks a pad type
 * through updateSetup and hands its text to the game manager through setup. On the "WII" platform
 * the text cycles through the active players' pad types, while other platforms use one set type. A
 * sprint tutorial is also marked as done in the persistent data once it has been shown and the
 * player has left or it has been disabled.
 */
#include "game/collectibles/Bor_TutorialComponent.h"

#include <cstring>

#include "core/TemplateSingleton.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/events/ActorEvents.h"
#include "game/Bor_PersistentGameData.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"

namespace ZOK {

// Runs parallel to m_texts: the entry at index i is the pad type that m_texts[i] belongs to. Pad
// type 5 stands at index 2, so its text is m_texts[2]. Reordering one without the other would show
// the wrong texts.
const i32 Bor_TutorialComponent_Template::TextPadTypes[TextCount] = {4, 3, 5, 2, 6, 7, 1};

// Shared by all tutorial components: the one that last called setup. A component clears it only if
// it is the owner, so hiding one does not erase another's claim.
const Bor_TutorialComponent* Bor_TutorialComponent::s_onScreen = nullptr;
u32 Bor_TutorialComponent::s_setupCount = 0;

void Bor_TutorialComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_enabledAtStart);
    serializer->Serialize(nullptr, m_sprintTutorial);
    serializer->Serialize(nullptr, m_cycleTime);
    for (LocalisationId& text : m_texts)
        serializer->Serialize(nullptr, text);
}

ActorComponent* Bor_TutorialComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_TutorialComponent();
}

Bor_TutorialComponent::~Bor_TutorialComponent() {
    // Keeps the shared pointer from outliving the component.
    if (s_onScreen == this)
        s_onScreen = nullptr;
}

const Bor_TutorialComponent_Template* Bor_TutorialComponent::tpl() const {
    return DynamicCast<Bor_TutorialComponent_Template>(getTemplate());
}

LocalisationId Bor_TutorialComponent::textOf(const Bor_TutorialComponent_Template& t, i32 padType) {
    for (u32 i = 0; i < Bor_TutorialComponent_Template::TextCount; ++i)
        if (Bor_TutorialComponent_Template::TextPadTypes[i] == padType)
            return t.m_texts[i];
    // A pad type outside the table gets an empty id; setup still passes it on.
    return LocalisationId();
}

// Without a system adapter the result is "WII", which selects the per-player cycle in updateSetup.
// An adapter without a name gives an empty string, which ends in the default pad type there.
const char* Bor_TutorialComponent::platformName() {
    const SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    if (!system)
        return "WII";
    const char* name = system->getPlatformName();
    return name ? name : "";
}

void Bor_TutorialComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_TutorialComponent_Template* t = tpl();
    m_detector = m_actor ? m_actor->GetComponent<PlayerDetectorComponent>() : nullptr;
    m_enabled = t && t->m_enabledAtStart != 0;
    if (m_actor)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    if (t && t->m_sprintTutorial)
        if (Bor_GameManager* game = Bor_GameManager::get())
            game->setSprintTutorialActive(1);
}

void Bor_TutorialComponent::onEvent(Event* event) {
    // Only the flag changes here; the text appears or disappears with the next Update.
    if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event))
        m_enabled = trigger->m_activated != 0;
}

void Bor_TutorialComponent::Update(f32 dt) {
    const Bor_TutorialComponent_Template* t = tpl();
    if (!t)
        return;
    // The order of the tests matters: being disabled comes before a finished sprint tutorial, then
    // a running cinematic, then the detector. A cinematic hides the text without marking the
    // sprint tutorial as done, so the text can return afterwards. An actor without a detector
    // counts as having nobody inside.
    const CinematicManager* cinematics = CinematicManager::instance();
    if (!m_enabled) {
        hide();
        disableSprintTutorialIfNeeded();
    } else if (t->m_sprintTutorial && isSprintTutorialDisabled()) {
        hide();
    } else if (cinematics && cinematics->isPlaying()) {
        hide();
    } else if (m_detector && m_detector->getActorsInside().size() > 0) {
        show(dt);
    } else {
        hide();
        disableSprintTutorialIfNeeded();
    }
}

void Bor_TutorialComponent::show(f32 dt) {
    if (!updateSetup(dt)) {
        // No pad type to show: no text (and none left from before).
        if (m_textOnScreen)
            if (GameManager* game = GameManager::instance())
                game->hideTutorialText();
        if (s_onScreen == this)
            s_onScreen = nullptr;
        m_textOnScreen = false;
        return;
    }
    // Neither hide nor reset clears this, so disableSprintTutorialIfNeeded can still tell after
    // hiding that the text was seen.
    m_shownOnce = true;
    m_textOnScreen = true;
}

void Bor_TutorialComponent::hide() {
    // hide runs on every Update without a text to show; this flag limits the game manager call to
    // the first one after the text was up.
    if (m_textOnScreen)
        if (GameManager* game = GameManager::instance())
            game->hideTutorialText();
    if (s_onScreen == this)
        s_onScreen = nullptr;
    reset();
    m_textOnScreen = false;
}

void Bor_TutorialComponent::reset() {
    m_cycleTimer = 0.f;
    // An empty list differs from any list with players in it, so the next show starts the cycle
    // afresh.
    m_padTypes.clear();
    m_index = -1;
    m_currentPadType = -1;
}

void Bor_TutorialComponent::setup(i32 padType) {
    m_currentPadType = padType;
    const Bor_TutorialComponent_Template* t = tpl();
    if (GameManager* game = GameManager::instance())
        game->showTutorialText(t ? textOf(*t, padType) : LocalisationId(), u32(padType));
    s_onScreen = this;
    ++s_setupCount;
}

bool Bor_TutorialComponent::updateSetup(f32 dt) {
    const Bor_TutorialComponent_Template* t = tpl();
    const char* name = platformName();
    if (std::strcmp(name, "WII") != 0) {
        // These platforms take one pad type whatever the players hold, so neither the list nor the
        // timer is used.
        if (std::strcmp(name, "PS3") == 0)
            setup(2);
        else if (std::strcmp(name, "VITA") == 0)
            setup(6);
        else if (std::strcmp(name, "CTR") == 0)
            setup(7);
        else
            setup(1);
        return true;
    }
    // 1. The pad types in use, each once, in player order.
    PadTypeList inUse;
    const GameManager* game = GameManager::instance();
    const InputAdapter* input = InputAdapter::instance();
    for (u32 i = 0; i < MaxPadTypes && game; ++i) {
        const Player* player = game->getPlayer(i);
        if (!player || !player->isActive())
            continue;
        const i32 type = input ? i32(input->getPadType(i)) : i32(InputAdapter::PadType_None);
        // Each type is listed once: players with types 3, 5 and 3 give the list 3, 5.
        bool listed = false;
        for (const i32 known : inUse)
            listed = listed || known == type;
        if (!listed)
            inUse.push_back(type);
    }
    // 2. A new list restarts the cycle at its first type with a full timer.
    bool same = inUse.size() == m_padTypes.size();
    for (u32 i = 0; same && i < inUse.size(); ++i)
        same = inUse[i] == m_padTypes[i];
    const f32 cycleTime = t ? t->m_cycleTime : 1.f;
    if (!same) {
        m_padTypes = inUse;
        m_cycleTimer = cycleTime;
        m_index = 0;
    }
    // Nobody in the list (the detector counts players that the game does
    // not list as active): nothing to show, nothing to cycle.
    if (m_padTypes.size() == 0) {
        m_index = -1;
        m_currentPadType = -1;
        return false;
    }
    // 3.
    m_cycleTimer = m_cycleTimer - dt > 0.f ? m_cycleTimer - dt : 0.f;
    if (m_cycleTimer == 0.f) {
        m_cycleTimer = cycleTime;
        // The empty list was turned away above, so the modulo never divides by zero; with a single
        // type the index stays at 0.
        m_index = (m_index + 1) % i32(m_padTypes.size());
    }
    // 4.
    setup(m_padTypes[u32(m_index)]);
    return true;
}

bool Bor_TutorialComponent::isSprintTutorialDisabled() {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_PersistentGameData_Universe* universe = game ? game->getPersistentGameData() : nullptr;
    // Without a manager or persistent data the tutorial counts as not yet done, so it may be
    // shown.
    return universe && universe->m_sprintTutorialDisabled != 0;
}

void Bor_TutorialComponent::disableSprintTutorialIfNeeded() {
    const Bor_TutorialComponent_Template* t = tpl();
    // A sprint tutorial that nobody has seen stays available, even while its component is disabled
    // or its detector is empty.
    if (!m_shownOnce || !t || !t->m_sprintTutorial)
        return;
    const Bor_GameManager* game = Bor_GameManager::get();
    if (Bor_PersistentGameData_Universe* universe = game ? game->getPersistentGameData() : nullptr)
        universe->m_sprintTutorialDisabled = 1;
}

} // namespace ZOK
