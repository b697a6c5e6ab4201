/*
 * Finds the two grunts by name on each frame line, prints what they are doing, and turns the
 * changes between successive calls into counts. The behaviour and action found on a grunt are
 * named by helpers that compare pointers, classes or template names. s_tally carries the previous
 * action and hit points from one call to the next, so the counts depend on how often frameText
 * runs. closingLines reads the totals through reportText and then resets them.
 */
#include "app/demo/ground/DemoGruntsReport.h"
#include "app/demo/DemoSectionReport.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/actors/Actor.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/ai/Bor_AIPerformHitAction.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIGroundAttackBehavior.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demogruntsreport {

namespace {

constexpr const char* RoamerName = "grunt_roam";
constexpr const char* FighterName = "grunt_fighter";
// Half the screen's width around the hero: an enemy farther off is not on it.
constexpr f32 OnScreen = 10.f;

struct Tally {
    bool seen = false;
    // The roamer's action at the previous call, kept to be compared with the current one and not
    // dereferenced.
    const AIAction* last = nullptr;
    unsigned climbs = 0;
    unsigned walls = 0;
    unsigned uturns = 0;
    // The fighter: seen detecting the hero, the grants it took, its strikes
    // that took a hit point off the hero, and its defeat.
    bool fighterSeen = false;
    bool detected = false;
    unsigned granted = 0;
    // Counts frames on which a strike and a loss coincide, not the points lost.
    unsigned hits = 0;
    bool defeated = false;
    // -1 stands for no earlier reading, so the first reading cannot count as a loss.
    int heroHp = -1;
};
Tally s_tally;

const Actor* hero() {
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(0) : nullptr;
    // Null when the manager, the player or its actor is missing; frameText then names no nearest
    // enemy.
    return player ? AIUtils::getActor(player->getActorForMode(0, 1)) : nullptr;
}

// Takes null, so the result of a failed search can be passed straight in; an absent actor and one
// without the component both give null.
const AIComponent* mindOf(const Actor* actor) { return actor ? actor->GetComponent<AIComponent>() : nullptr; }

// The first cast that succeeds gives the name, and an action that fits none of them is printed as
// plain "AIAction".
const char* actionClass(const AIAction* action) {
    if (!action)
        return "none";
    if (DynamicCast<Bor_AIPerformHitAction>(action))
        return "Bor_AIPerformHitAction";
    if (DynamicCast<AIWalkInDirAction>(action))
        return "AIWalkInDirAction";
    if (DynamicCast<AIJumpInDirAction>(action))
        return "AIJumpInDirAction";
    if (DynamicCast<AIUTurnAction>(action))
        return "AIUTurnAction";
    if (DynamicCast<AIIdleAction>(action))
        return "AIIdleAction";
    return "AIAction";
}

const char* behaviorName(const AIBehavior* behavior) {
    if (!behavior)
        return "none";
    const TemplateAIBehavior* tpl = behavior->getTemplate();
    if (!tpl)
        return "unnamed";
    // The template's name is compared as a StringID with each known name, and the matching literal
    // is returned, so the result needs no storage of its own.
    for (const char* name : {"roam", "attack", "receive_hit", "death"})
        if (tpl->getName() == StringID(name))
            return name;
    return "other";
}

// The roamer's step in its roam.
const char* roamStep(const Bor_AIGroundRoamBehavior* roam, const AIAction* action) {
    // The step is told by identity: the running action is compared with the action objects the
    // behaviour holds. As a null action leaves here, a getter that returns null cannot match
    // below.
    if (!roam || !action)
        return "none";
    if (action == roam->getIdleAction())
        return "idle";
    if (action == roam->getMoveAction())
        return "move";
    if (action == roam->getJumpUpAction())
        return "jump_up";
    if (action == roam->getHitWallAction())
        return "hit_wall";
    if (action == roam->getUturnAction())
        return "uturn";
    if (action == roam->getFallAction())
        return "fall";
    if (action == roam->getBlockedPauseAction())
        return "blocked";
    if (action == roam->getSlopePauseAction())
        return "slope";
    if (action == roam->getWalkEndPauseAction() || action == roam->getDefaultPauseAction())
        return "pause";
    return "other";
}

// Player 0's hit points, -1 without a record.
int heroHitPoints() {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_Player* p0 = game ? game->getBorPlayer(0) : nullptr;
    return p0 ? int(p0->m_hitPoints) : -1;
}

// The fighter's step in its fight.
const char* fightStep(const Bor_AIGroundAttackBehavior* attack, const AIAction* action) {
    // Detecting from the front and from behind are both reported as "detect". The strike is told
    // by its class, after the actions that the behaviour gives out by pointer.
    if (!attack || !action)
        return "none";
    if (action == attack->getDetectAction() || action == attack->getBackDetectAction())
        return "detect";
    if (action == attack->getIdleAction())
        return "idle";
    if (action == attack->getMoveAction())
        return "move";
    if (action == attack->getUturnAction())
        return "uturn";
    if (action == attack->getGiveUpAction())
        return "give_up";
    if (DynamicCast<Bor_AIPerformHitAction>(action))
        return "strike";
    return "other";
}

} // namespace

std::string frameText(const World* world) {
    const Actor* roamer = findDemoActor(world, RoamerName);
    const Actor* fighter = findDemoActor(world, FighterName);
    // Leaves before the tally is touched, so a world without grunts gives no frame text and, if
    // none was seen before, no closing line.
    if (!roamer && !fighter)
        return std::string();
    s_tally.seen = true;
    std::string text;
    char field[160];
    // The grunt nearest the hero, when on screen.
    const Actor* near = nullptr;
    const Actor* me = hero();
    // The range limit doubles as the starting best distance: a grunt 10.5 away never replaces it,
    // while one at exactly 10 does. With both grunts at 6 the fighter is named, since it comes
    // second and the test accepts equality.
    f32 best = OnScreen;
    for (const Actor* grunt : {roamer, fighter}) {
        if (!grunt || !me || !grunt->isActive())
            continue;
        const f32 d = (grunt->get2DPos() - me->get2DPos()).norm();
        if (d <= best) {
            best = d;
            near = grunt;
        }
    }
    // Also falls to "enemy none" when the nearest grunt has no AI component.
    if (const AIComponent* mind = mindOf(near)) {
        const AIBehavior* now = mind->getCurrentBehavior();
        std::snprintf(field, sizeof(field), "  enemy %s %s %s", near->getUserFriendly().cStr(), behaviorName(now),
                      actionClass(now ? now->getCurrentAction() : nullptr));
    } else {
        std::snprintf(field, sizeof(field), "  enemy none");
    }
    text += field;
    // The roamer's step, counting each climb, wall and turn it starts.
    if (const AIComponent* mind = mindOf(roamer)) {
        const Bor_AIGroundRoamBehavior* roam = DynamicCast<Bor_AIGroundRoamBehavior>(mind->getCurrentBehavior());
        const AIAction* action = roam ? roam->getCurrentAction() : nullptr;
        // Counts a step when it begins, not while it lasts: a climb seen on 30 successive calls
        // adds one.
        if (action && action != s_tally.last) {
            if (action == roam->getJumpUpAction())
                ++s_tally.climbs;
            else if (action == roam->getHitWallAction())
                ++s_tally.walls;
            else if (action == roam->getUturnAction())
                ++s_tally.uturns;
        }
        // Stored even when null, as when the roamer leaves its roam, so coming back to the same
        // action counts as a new step.
        s_tally.last = action;
        std::snprintf(field, sizeof(field), "  %s %s %s at %.2f %.2f", RoamerName,
                      behaviorName(mind->getCurrentBehavior()), roamStep(roam, action), double(roamer->get2DPos().x),
                      double(roamer->get2DPos().y));
        text += field;
    }
    // The fighter's behaviour, its step in the fight and its health.
    if (const AIComponent* mind = mindOf(fighter)) {
        s_tally.fighterSeen = true;
        const AIBehavior* now = mind->getCurrentBehavior();
        const Bor_AIGroundAttackBehavior* attack = DynamicCast<Bor_AIGroundAttackBehavior>(now);
        const AIAction* action = now ? now->getCurrentAction() : nullptr;
        const Bor_AIGroundRoamBehavior* roam = DynamicCast<Bor_AIGroundRoamBehavior>(now);
        // The fighter can be roaming or fighting, so the step is read with the helper that fits
        // its current behaviour; in another behaviour, such as its death, it is "none".
        const char* step = attack ? fightStep(attack, action) : roam ? roamStep(roam, action) : "none";
        if (attack && std::string(step) == "detect")
            s_tally.detected = true;
        // Keeps the highest count read, so a later behaviour that starts again from a lower count
        // does not reduce it.
        if (attack && attack->getGrantCount() > s_tally.granted)
            s_tally.granted = attack->getGrantCount();
        const int hp = heroHitPoints();
        // A hit needs a fall in hit points since the previous call while the fighter is striking.
        // From 3 to 2 adds one, and so does 3 to 1; a reading of -1 on either side adds nothing.
        if (attack && std::string(step) == "strike" && s_tally.heroHp >= 0 && hp >= 0 && hp < s_tally.heroHp)
            ++s_tally.hits;
        // Refreshed outside the attack too, so a point lost earlier to something else is not
        // credited to the next strike.
        s_tally.heroHp = hp;
        // Either sign is enough, and the result is kept for the rest of the run. The std::string
        // makes this a comparison of text rather than of pointers.
        if (mind->getHealth() <= 0 || behaviorName(now) == std::string("death"))
            s_tally.defeated = true;
        std::snprintf(field, sizeof(field), "  %s %s %s health %d", FighterName, behaviorName(now), step,
                      int(mind->getHealth()));
        text += field;
    } else if (s_tally.fighterSeen) {
        // Gone from the level once its death has played.
        s_tally.defeated = true;
    }
    return text;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof(text), "enemies: %s climbs %u walls %u u-turns %u", RoamerName, s_tally.climbs,
                  s_tally.walls, s_tally.uturns);
    std::string line = text;
    // The fighter's part is left out until a frame has found it with its AI component.
    if (s_tally.fighterSeen) {
        std::snprintf(text, sizeof(text), "; %s granted %u hits %u, %s", FighterName, s_tally.granted, s_tally.hits,
                      s_tally.defeated ? "defeated" : "standing");
        line += text;
    }
    return line;
}

void clear() { s_tally = Tally(); }

// Nothing is added between the fields here, because frameText begins each with its own two spaces.
void frameFields(const demosections::Output& out) { *out.line += frameText(out.level); }

void closingLines(const demosections::Output& out) {
    if (const std::string grunts = reportText(); !grunts.empty())
        out.lines->push_back(grunts);
    clear();
}

} // namespace demogruntsreport
} // namespace ZOK
