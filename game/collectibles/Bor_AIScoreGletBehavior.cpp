/*
 * Holds the score of picked glets between the pick-up and their arrival at the score display.
 * Bor_EventAddGlet sets a glet's value and adds it to the picker's pending sum;
 * Bor_EventGletReachesScore takes the amount off that sum and passes it to the HUD score
 * component. A trigger glet starts the red mode, in which ordinary glets are worth more, and
 * update ends it after the template's duration. A reset returns to normal mode and pays out what
 * is still pending, so glets in flight are not lost to their players.
 */
#include "game/collectibles/Bor_AIScoreGletBehavior.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/EventManager.h"
#include "engine/sound/MusicManager.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

// Set at each load, so it refers to the behaviour's actor that loaded last.
ObjectRef Bor_AIScoreGletBehavior::m_thisObjectRef;
// Goes up at construction, at load and at each setComboState call, even one that keeps the state,
// so a new value does not prove that the mode differs.
u32 Bor_AIScoreGletBehavior::s_changes = 0;

// --- template ------------------------------------------------------------------

Bor_AIScoreGletBehavior_Template::Bor_AIScoreGletBehavior_Template()
    : m_redModeDuration(1.f), m_normalValue(1), m_redValue(4), m_triggerValue(5), m_redModeMusic(nullptr),
      m_normalModeMusic(nullptr) {}

// The template owns both switches, which stay null when the data give none; deleting null does
// nothing.
Bor_AIScoreGletBehavior_Template::~Bor_AIScoreGletBehavior_Template() {
    delete m_redModeMusic;
    delete m_normalModeMusic;
}

void Bor_AIScoreGletBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_redModeDuration);
    serializer->Serialize(nullptr, m_normalValue);
    serializer->Serialize(nullptr, m_redValue);
    serializer->Serialize(nullptr, m_triggerValue);
    // The serializer's own factory makes the switches.
    serializer->SerializeObject(nullptr, m_redModeMusic, nullptr, flags);
    serializer->SerializeObject(nullptr, m_normalModeMusic, nullptr, flags);
}

AIBehavior* Bor_AIScoreGletBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIScoreGletBehavior();
}

// --- behaviour -----------------------------------------------------------------

Bor_AIScoreGletBehavior::Bor_AIScoreGletBehavior()
    : m_comboState(ComboState_Normal), m_redModeTime(0.f), m_pendingPerPlayer{0, 0, 0, 0}, m_registered(0) {
    ++s_changes;
}

Bor_AIScoreGletBehavior::~Bor_AIScoreGletBehavior() {
    // Going back to normal undoes the red mode's music if the behaviour dies during it. This reads
    // m_template, which must therefore still be alive here.
    setComboState(ComboState_Normal);
    if (m_registered)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
}

const Bor_AIScoreGletBehavior_Template* Bor_AIScoreGletBehavior::getScoreTemplate() const {
    // The cast is unchecked: it relies on the behaviour having been made by this template's
    // createAIBehavior. A null template stays null, and callers test for it.
    return static_cast<const Bor_AIScoreGletBehavior_Template*>(m_template);
}

void Bor_AIScoreGletBehavior::onActorLoaded(Pickable::HotReloadType type) {
    AIBehavior::onActorLoaded(type);
    if (m_actor) {
        m_actor->registerEvent(Bor_EventGletReachesScore::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(Bor_EventAddGlet::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(Bor_EventQueryGletStage::GetClassCRCStatic(), m_aiComponent);
        // Drawn wherever the camera is: the flights are on the screen.
        m_actor->setFlag(Pickable::Flag_AlwaysVisible, true);
    }
    resetState();
    m_thisObjectRef = m_actor ? m_actor->getRef() : ObjectRef();
    ++s_changes;
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    if (EventManager* events = EventManager::instance()) {
        events->registerEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
        m_registered = 1;
    }
}

void Bor_AIScoreGletBehavior::resetState() {
    setComboState(ComboState_Normal);
    flushScorePerPlayer();
}

void Bor_AIScoreGletBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    // Counts in both modes, but setComboState sets it to zero, so in red mode it is the time since
    // the last trigger glet. The comparison is strict: with a duration of 1 and steps of 0.25, the
    // fourth update reaches 1.0 and stays red, and the fifth ends it.
    m_redModeTime += dt;
    const Bor_AIScoreGletBehavior_Template* tpl = getScoreTemplate();
    if (m_comboState == ComboState_Red && tpl && m_redModeTime > tpl->m_redModeDuration)
        setComboState(ComboState_Normal);
}

void Bor_AIScoreGletBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (Bor_EventAddGlet* add = DynamicCast<Bor_EventAddGlet>(event)) {
        processAddGlet(add);
    } else if (Bor_EventGletReachesScore* reach = DynamicCast<Bor_EventGletReachesScore>(event)) {
        processGletReachesScore(reach);
    } else if (Bor_EventQueryGletStage* query = DynamicCast<Bor_EventQueryGletStage>(event)) {
        // The answer is written into the event itself, with no reply sent.
        query->m_red = m_comboState == ComboState_Red ? 1 : 0;
        query->m_comboState = i32(m_comboState);
    } else if (DynamicCast<EventRevertToLastCheckpoint>(event)) {
        resetState();
    }
}

u32 Bor_AIScoreGletBehavior::getGletValue(const Bor_EventAddGlet* event) const {
    const Bor_AIScoreGletBehavior_Template* tpl = getScoreTemplate();
    if (!tpl)
        return 1;
    // Trigger glets and those forced yellow do not get the red value even while the red mode runs.
    if (m_comboState == ComboState_Red && !event->m_trigger && !event->m_forceYellow)
        return tpl->m_redValue;
    return tpl->m_normalValue;
}

void Bor_AIScoreGletBehavior::processAddGlet(Bor_EventAddGlet* event) {
    u32 value = getGletValue(event);
    // The trigger's own value replaces the one computed above, and the mode changes whoever the
    // picker is. With the default values, a normal glet, a trigger and another normal glet within
    // the duration add 1, 5 and 4, so 10 are pending.
    if (event->m_trigger) {
        setComboState(ComboState_Red);
        if (const Bor_AIScoreGletBehavior_Template* tpl = getScoreTemplate())
            value = tpl->m_triggerValue;
    }
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayerFromActor(event->m_picker) : nullptr;
    // A picker that is no player, or whose index has no slot in the array, adds nothing and leaves
    // the event's value as it came.
    if (!player || player->getIndex() >= MaxPlayers)
        return;
    event->m_value = i32(value);
    m_pendingPerPlayer[player->getIndex()] += value;
}

void Bor_AIScoreGletBehavior::processGletReachesScore(const Bor_EventGletReachesScore* event) {
    const u32 player = event->m_playerIndex;
    // An arrival larger than what is pending (after a flush) adds nothing.
    if (player >= MaxPlayers || m_pendingPerPlayer[player] < event->m_amount)
        return;
    // The test above keeps the sum from going below zero. It refuses the whole arrival: with 4
    // pending, an arrival of 5 adds nothing and the 4 remain. After a flush this stops a late glet
    // from being paid twice.
    m_pendingPerPlayer[player] -= event->m_amount;
    Bor_PlayerHudScoreComponent::addPendingScoreIncrement(player, event->m_amount);
}

void Bor_AIScoreGletBehavior::flushScorePerPlayer() {
    const GameManager* game = GameManager::instance();
    for (u32 i = 0; i < MaxPlayers; ++i) {
        // Only players present are paid, but the sum is cleared for each slot, so nothing is
        // carried over to a player who joins later.
        if (m_pendingPerPlayer[i] && game && game->getPlayer(i))
            Bor_PlayerHudScoreComponent::addPendingScoreIncrement(i, m_pendingPerPlayer[i]);
        m_pendingPerPlayer[i] = 0;
    }
}

void Bor_AIScoreGletBehavior::clearRedMode() {
    // Without this test a call in normal mode would still reset the timer and raise s_changes.
    if (m_comboState == ComboState_Red)
        setComboState(ComboState_Normal);
}

void Bor_AIScoreGletBehavior::setComboState(ComboState_t state) {
    // Done before the states are compared, so a trigger glet picked during the red mode restarts
    // its duration without touching the music.
    m_redModeTime = 0.f;
    if (state != m_comboState) {
        const Bor_AIScoreGletBehavior_Template* tpl = getScoreTemplate();
        // Without a music manager (a test with no sound) the music is left alone.
        MusicManager* music = MusicManager::instance();
        if (tpl && music) {
            // The switches count here only by being present: each direction needs its own, and a
            // null one means no music call for that change.
            if (state == ComboState_Red && tpl->m_redModeMusic)
                music->muteAllBut(1, RedModeMusicSlot);
            else if (state == ComboState_Normal && tpl->m_normalModeMusic)
                music->muteAllBut(0, RedModeMusicSlot);
        }
    }
    // Assigned after the music step, which needs the former state to see a change.
    m_comboState = state;
    ++s_changes;
}

} // namespace ZOK
