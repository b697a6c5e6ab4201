/*
 * Samples the gun turrets, pirate ships, guardians and flying bombs of a map, prints their present
 * state and folds it into file-level tallies for the closing line. frameText does both jobs in one
 * pass, so reportText knows only what earlier frameText calls saw, and a skipped frame is simply
 * not sampled. Turrets are tallied by name, while the ship, the guardian and the bomb each follow
 * the first one met. clear puts every tally back to its starting value, so it has to come after
 * reportText.
 */
#include "app/demo/shooter/DemoShooterFoesReport.h"

#include <algorithm>
#include <cstdio>

#include "app/demo/DemoReportWorld.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/bosses/Bor_ShooterPirateShipAIComponent.h"
#include "game/bosses/Bor_ShooterTurretAIComponent.h"
#include "game/shooter/Bor_AIShooterAttackBehavior.h"
#include "game/shooter/Bor_AIShooterFlyingBombBehavior.h"
#include "game/shooter/Bor_AIShooterStepDamageBehavior.h"
#include "game/shooter/Bor_ShooterGardianAIComponent.h"
#include "gameplay/ai/AIBezierAction.h"

namespace ZOK {
namespace demoshooterfoesreport {

namespace {

// A turret past the fourth name still shows on the frame line, but tallyOf gives it null and it
// gets no totals.
constexpr unsigned MaxTurrets = 4;

struct TurretTally {
    std::string name;
    unsigned shots = 0; // the attack's clock ticks, summed over its runs
    // The clock as read on the previous sample; only the growth since then goes into shots.
    unsigned lastClock = 0;
    unsigned lost = 0;
    bool closed = false;
};
TurretTally s_turrets[MaxTurrets];
unsigned s_count = 0;

// Finds the entry by name, or claims the next free one on first sight, so the report lists turrets
// in the order they were met and two turrets of one name would share an entry. The array is
// static, so the pointer stays good.
TurretTally* tallyOf(const char* name) {
    for (unsigned i = 0; i < s_count; ++i)
        if (s_turrets[i].name == name)
            return &s_turrets[i];
    if (s_count == MaxTurrets)
        return nullptr;
    s_turrets[s_count].name = name;
    return &s_turrets[s_count++];
}

// The first ship seen: its strongest fog, its last, and whether the fog
// ever grew again once past its strongest (the ship only comes forward).
std::string s_shipName;
// Starts at -1 so that a first sample of 0.00 already counts as the strongest.
float s_firstFog = -1.f;
float s_lastFog = 0.f;
bool s_fogRose = false;

// Each ship found gets its text, but only the one whose name was taken first feeds the fog
// tallies.
std::string shipText(const World* map) {
    std::string out;
    demoreport::forEachActor(map, [&](const Actor* actor) {
        const Bor_ShooterPirateShipAIComponent* ship = actor->GetComponent<Bor_ShooterPirateShipAIComponent>();
        if (!ship)
            return;
        const float alpha = ship->getFogColor().getAlpha();
        if (s_shipName.empty())
            s_shipName = actor->getUserFriendly().cStr();
        if (s_shipName == actor->getUserFriendly().cStr()) {
            // A new maximum counts as a rise only if the old one was above zero, which lets the
            // first sample through. With samples 0.80, 0.60, 0.70 the first sets the strongest,
            // the second only lowers the last, and the third is above the last, so the rise is
            // marked. The 1e-4 margin keeps float noise below the maximum from counting as growth.
            if (alpha > s_firstFog) {
                s_fogRose = s_fogRose || s_firstFog > 0.f;
                s_firstFog = alpha;
            } else if (alpha > s_lastFog + 1e-4f) {
                s_fogRose = true;
            }
            s_lastFog = alpha;
        }
        char text[96];
        std::snprintf(text, sizeof(text), "  ship fog %.2f z %.2f", alpha, actor->getDepth());
        out += text;
    });
    return out;
}

// The first guardian seen: its largest maximum, its last health, whether
// it died and the pieces it scattered.
std::string s_guardianName;
int s_guardianMax = 0;
int s_guardianHealth = 0;
bool s_guardianDied = false;
unsigned s_guardianPieces = 0;

// What the guardian's look plays: `hit N` or `idle N` when it is the hit
// or the idle animation of its step-damage behaviour's step of N (the
// step of the table whose animation the look's first playing
// sub-animation is), `other` for another, `none` without a look.
std::string shownStep(const Actor* actor, const Bor_AIShooterStepDamageBehavior* steps) {
    const AnimLightComponent* look = actor->GetComponent<AnimLightComponent>();
    if (!look)
        return "none";
    const StringID playing = look->getCurrentAnimName();
    // Without the behaviour there is no step table to search, so a look that exists still gives
    // `other`.
    const auto* tpl = steps ? DynamicCast<Bor_AIShooterStepDamageBehavior_Template>(steps->getTemplate()) : nullptr;
    if (tpl && playing.isValid())
        for (const Bor_StepDamage& step : tpl->m_steps) {
            // The first match in table order wins, and a step's hit animation is tested before its
            // idle one, which decides the result if an animation is shared. The number is the
            // step's m_health: the hit animation of a step of 3 gives `hit 3`.
            if (playing == step.m_hitAnim)
                return "hit " + std::to_string(step.m_health);
            if (playing == step.m_idleAnim)
                return "idle " + std::to_string(step.m_health);
        }
    return "other";
}

std::string guardianText(const World* map) {
    std::string out;
    demoreport::forEachActor(map, [&](const Actor* actor) {
        const Bor_ShooterGardianAIComponent* guardian = actor->GetComponent<Bor_ShooterGardianAIComponent>();
        if (!guardian)
            return;
        // The step is read from the default behaviour, not the current one; a default of another
        // type leaves steps null and prints `step none`.
        const Bor_AIShooterStepDamageBehavior* steps =
            DynamicCast<Bor_AIShooterStepDamageBehavior>(guardian->getDefaultBehavior());
        const Bor_StepDamage* step = steps ? steps->getCurrentStep() : nullptr;
        if (s_guardianName.empty())
            s_guardianName = actor->getUserFriendly().cStr();
        if (s_guardianName == actor->getUserFriendly().cStr()) {
            s_guardianMax = std::max(s_guardianMax, int(guardian->getMaxHealth()));
            s_guardianHealth = guardian->getHealth();
            // Death is latched, while the health above is just the last reading, so a later sample
            // cannot undo it.
            s_guardianDied = s_guardianDied || guardian->getHealth() <= 0;
            s_guardianPieces = guardian->getPiecesSpawned();
        }
        char text[128];
        if (step)
            std::snprintf(text, sizeof(text), "  guardian hp %d/%d step %d anim %s", int(guardian->getHealth()),
                          int(guardian->getMaxHealth()), int(step->m_health), shownStep(actor, steps).c_str());
        else
            std::snprintf(text, sizeof(text), "  guardian hp %d/%d step none anim %s", int(guardian->getHealth()),
                          int(guardian->getMaxHealth()), shownStep(actor, steps).c_str());
        out += text;
    });
    return out;
}

// The first bomb seen: the actions it reached.
std::string s_bombName;
bool s_bombFlew = false;
bool s_bombOpened = false;
bool s_bombExploded = false;

// Tells the action by comparing pointers with the behaviour's own action objects; no current
// action at all reads as `wait`.
const char* bombAction(const Bor_AIShooterFlyingBombBehavior* bomb) {
    const AIAction* action = bomb->getCurrentAction();
    if (!action)
        return "wait";
    if (action == bomb->getMoveAction())
        return "fly";
    if (action == bomb->getOpeningAction())
        return "open";
    if (action == bomb->getAlarmAction())
        return "alarm";
    if (action == bomb->getExplodeAction())
        return "explode";
    return "other";
}

std::string bombText(const World* map) {
    std::string out;
    demoreport::forEachActor(map, [&](const Actor* actor) {
        const Bor_SimpleAIComponent* mind = actor->GetComponent<Bor_SimpleAIComponent>();
        // A bomb is found only while this behaviour is its AI's current one. Once the AI switches
        // to another, the actor drops out of the frame line but the flags below keep what it had
        // reached.
        const Bor_AIShooterFlyingBombBehavior* bomb =
            mind ? DynamicCast<Bor_AIShooterFlyingBombBehavior>(mind->getCurrentBehavior()) : nullptr;
        if (!bomb)
            return;
        const std::string action = bombAction(bomb);
        if (s_bombName.empty())
            s_bombName = actor->getUserFriendly().cStr();
        if (s_bombName == actor->getUserFriendly().cStr()) {
            // The flags only ever turn on, and they are fed by sampling: an action that begins and
            // ends between two calls leaves no mark.
            s_bombFlew = s_bombFlew || action == "fly";
            s_bombOpened = s_bombOpened || action == "open";
            s_bombExploded = s_bombExploded || action == "explode";
        }
        out += "  bomb " + action;
    });
    return out;
}

} // namespace

std::string frameText(const World* map) {
    std::string out;
    demoreport::forEachActor(map, [&](const Actor* actor) {
        const Bor_ShooterTurretAIComponent* turret = actor->GetComponent<Bor_ShooterTurretAIComponent>();
        if (!turret)
            return;
        const unsigned initial = turret->getInitialPieceCount();
        const unsigned left = unsigned(turret->getPieces().size());
        if (TurretTally* tally = tallyOf(actor->getUserFriendly().cStr())) {
            // The clock restarts with each run of the attack: its ticks are
            // summed as they grow.
            const Bor_AIShooterAttackBehavior* attack = DynamicCast<Bor_AIShooterAttackBehavior>(turret->getAttack());
            // Clock readings of 0, 2, 3, 0, 2 on successive samples add 2, 1, 0 and 2, so shots
            // ends at 5. The drop to 0 adds nothing but still moves lastClock back, without which
            // the next run would not count until it passed 3. A turret whose attack is of another
            // type reads as 0.
            const unsigned clock = attack ? unsigned(attack->getFireClock().getSpawnCount()) : 0u;
            if (clock > tally->lastClock)
                tally->shots += clock - tally->lastClock;
            tally->lastClock = clock;
            tally->lost = initial - left;
            // Taken afresh on each sample, so the report gives the last state seen. The test on
            // initial keeps a turret that began without pieces from passing for one that lost them
            // all.
            tally->closed = std::string(turret->getStateName()) == "closed" && initial != 0 && left == 0;
        }
        // The pieces its vacuum gate lets a vacuum take now.
        unsigned open = 0;
        for (const auto& record : turret->getPieces())
            open += turret->isPieceCanBeVacuum(record.m_piece) ? 1u : 0u;
        char text[128];
        std::snprintf(text, sizeof(text), "  turret %s pieces %u/%u vacuumable %u", turret->getStateName(), left,
                      initial, open);
        out += text;
    });
    // The three helpers keep separate tallies, so their order here decides only the order of the
    // text.
    return out + shipText(map) + guardianText(map) + bombText(map);
}

std::string reportText() {
    if (!s_count)
        return "shooter foes: none";
    std::string out = "shooter foes:";
    for (unsigned i = 0; i < s_count; ++i) {
        char text[160];
        // The first turret follows the colon directly and later ones are set off by a semicolon.
        // snprintf cuts an overlong name to the buffer instead of writing past it.
        std::snprintf(text, sizeof(text), "%s %s shots %u lost %u %s", i ? ";" : "", s_turrets[i].name.c_str(),
                      s_turrets[i].shots, s_turrets[i].lost, s_turrets[i].closed ? "closed" : "open");
        out += text;
    }
    if (!s_shipName.empty()) {
        char text[128];
        std::snprintf(text, sizeof(text), "; %s fog %.2f -> %.2f%s", s_shipName.c_str(), s_firstFog, s_lastFog,
                      s_fogRose ? " rising" : "");
        out += text;
    }
    if (!s_guardianName.empty()) {
        char text[128];
        // The pieces are given only for a guardian that died; one still alive shows its last
        // health instead.
        if (s_guardianDied)
            std::snprintf(text, sizeof(text), "; %s max %d died pieces %u", s_guardianName.c_str(), s_guardianMax,
                          s_guardianPieces);
        else
            std::snprintf(text, sizeof(text), "; %s max %d hp %d", s_guardianName.c_str(), s_guardianMax,
                          s_guardianHealth);
        out += text;
    }
    if (!s_bombName.empty())
        out += "; " + s_bombName + (s_bombFlew ? " flew" : "") + (s_bombOpened ? " opened" : "") +
               (s_bombExploded ? " exploded" : "") + (!s_bombFlew && !s_bombOpened && !s_bombExploded ? " waited" : "");
    return out;
}

void clear() {
    for (TurretTally& t : s_turrets)
        t = TurretTally();
    s_count = 0;
    s_shipName.clear();
    // Back to -1, not 0, or a new run's first sample of 0.00 would not register as a maximum.
    s_firstFog = -1.f;
    s_lastFog = 0.f;
    s_fogRose = false;
    s_guardianName.clear();
    s_guardianMax = s_guardianHealth = 0;
    s_guardianDied = false;
    s_guardianPieces = 0;
    s_bombName.clear();
    s_bombFlew = s_bombOpened = s_bombExploded = false;
}

} // namespace demoshooterfoesreport
} // namespace ZOK
