/*
 * Keeps a player's hit points under the rules of the game's configuration, which are read again on
 * each use. Zero hit points is the dead state itself, so dying and reviving here mean writing that
 * number and broadcasting it. Ordinary gains and losses go to the game manager by player index,
 * while reset and addMaxHitPoints write the record without an event.
 */
#include "game/manager/Bor_Player.h"

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"

namespace ZOK {

namespace {

// The hit-point rules of the configuration; its defaults before one is read.
struct HitPointRules {
    i64 lowerBound = 1;
    i64 upperBound = 12;
    i32 start = 5;
    i32 revive = 3;
    i32 defaultMax = 8;
};

HitPointRules hitPointRules() {
    HitPointRules rules;
    const Bor_GameManager* manager = Bor_GameManager::get();
    ZOK_ASSERT_MSG(manager, "the game's hook object makes the game manager");
    if (const Bor_GameManagerConfig_Template* config = manager ? manager->getTemplate() : nullptr) {
        rules.lowerBound = config->m_maxHitPointsLowerBound;
        rules.upperBound = config->m_maxHitPointsUpperBound;
        rules.start = i32(config->m_startHitPoints);
        rules.revive = i32(config->m_reviveHitPoints);
        rules.defaultMax = i32(config->m_defaultMaxHitPoints);
    }
    return rules;
}

} // namespace

void Bor_Player::broadcastHpChanged(Bor_Player* player, i32 previous, int died, int revived) {
    EventPlayerHpChanged changed;
    changed.m_player = player;
    changed.m_value = previous;
    // The event carries the death in m_changed; any non-zero flag is sent as 1.
    changed.m_changed = died ? 1 : 0;
    changed.m_revived = revived ? 1 : 0;
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    if (EventManager* events = EventManager::instance())
        events->broadcastEvent(&changed);
}

void Bor_Player::reset() {
    const HitPointRules rules = hitPointRules();
    // Only an empty record is refilled: with the default rules 0 becomes 5, while 2 stays 2.
    if (m_hitPoints == 0)
        m_hitPoints = rules.start;
    m_maxHitPoints = rules.defaultMax;
    // Comes after the hit points are set, so a player in no game mode still gets them.
    if (getCurrentGameMode() == 0xFFFFFFFFu)
        return;
    if (Actor* actor = getCurrentActorObject()) {
        EventReset reset;
        actor->onEvent(&reset);
    }
}

void Bor_Player::revive() {
    // Written before the broadcast, so that listeners reading the record find the new value.
    m_hitPoints = hitPointRules().revive;
    broadcastHpChanged(this, -1, 0, 1);
}

void Bor_Player::toggleDeadMode() {
    if (isDead()) {
        revive();
        return;
    }
    m_hitPoints = 0;
    broadcastHpChanged(this, -1, 1, 0);
}

// Tests m_hitPoints directly because isDead is not const.
bool Bor_Player::heartNeeded() const { return isActive() && m_hitPoints != 0 && m_hitPoints < m_maxHitPoints; }

// The sum is taken signed and wide: a delta below minus the maximum gives
// the lower bound, where an unsigned sum would wrap to the upper one.
void Bor_Player::addMaxHitPoints(int delta) {
    const HitPointRules rules = hitPointRules();
    // With the default bounds and a maximum of 8, a delta of 6 gives 14, cut to 12; a delta of -20
    // gives -12, raised to 1, and hit points of 5 then come down to 1.
    i64 max = i64(m_maxHitPoints) + i64(delta);
    if (max < rules.lowerBound)
        max = rules.lowerBound;
    if (max > rules.upperBound)
        max = rules.upperBound;
    m_maxHitPoints = i32(max);
    if (m_hitPoints > m_maxHitPoints)
        m_hitPoints = m_maxHitPoints;
}

void Bor_Player::addHitPoints(int delta, int force, int notify) {
    ZOK_ASSERT_MSG(Bor_GameManager::get(), "the game's hook object makes the game manager");
    if (Bor_GameManager* manager = Bor_GameManager::get())
        manager->addHitPoints(getIndex(), delta, force, notify);
}

} // namespace ZOK
