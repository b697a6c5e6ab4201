/*
 * Samples the fruit trap, the stone man and his latest boulder on each frameText call, and turns
 * what it sees into a text and into run totals held in s_tally. Events that last several frames
 * are counted by comparing with the previous sample or with remembered references. The hero's hits
 * are sampled only in frames where the stone man is found. reportText reads the totals alone, and
 * clear resets them between runs.
 */
#include "app/demo/bestiary/DemoBestiaryFruitsReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIBoulderSentBackBehavior.h"
#include "game/enemies/Bor_AIFruitTrapBehavior.h"
#include "game/enemies/Bor_AIStoneManAttackBehavior.h"
#include "game/enemies/Bor_BoulderAIComponent.h"
#include "game/enemies/Bor_StoneManAIComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demobestiaryfruitsreport {

namespace {

constexpr const char* TrapName = "fruit_trap_01";
constexpr const char* StoneManName = "stoneman_01";
// The boulders' template (tools/demo_data/sections/bestiary/DemoBestiaryFruits.h).
constexpr const char* BoulderTemplatePath = "world/demo/actors/bestiary_boulder.act";

struct Tally {
    bool trapSeen = false;
    unsigned springs = 0;
    // The trap's state in the last frame that found it, kept so that a spring lasting many frames
    // counts once.
    bool trapWasSprung = false;
    bool stoneManSeen = false;
    unsigned throws = 0;
    unsigned heroHits = 0;
    bool heroWasHit = false;
    // The boulders seen flying back, each once (the stone man throws a
    // handful on the road).
    static constexpr unsigned MaxFlown = 8;
    // References of boulders already counted, filled from the front; sentBack is both the count
    // and the next free slot.
    u32 flown[MaxFlown] = {};
    unsigned sentBack = 0;
};
Tally s_tally;

// Takes the attack behaviour separately because the caller has cast it from the roam behaviour; it
// is null when that is of another class, and the cycle's words are then never used.
const char* throwState(const Bor_StoneManAIComponent& mind, const Bor_AIStoneManAttackBehavior* cycle) {
    const AIBehavior* now = mind.getCurrentBehavior();
    // The cycle's step counts only while the cycle is the current behaviour, so a stone man being
    // hit reads "hit" whatever step the cycle was in.
    if (cycle && now == cycle) {
        switch (cycle->getState()) {
        case Bor_AIStoneManAttackBehavior::State_Sleep:
            return "sleep";
        case Bor_AIStoneManAttackBehavior::State_WakeUp:
            return "wakeup";
        case Bor_AIStoneManAttackBehavior::State_RespawnBoulder:
            return "respawn";
        case Bor_AIStoneManAttackBehavior::State_Idle:
            return "hold";
        case Bor_AIStoneManAttackBehavior::State_Anticipation:
            return "windup";
        case Bor_AIStoneManAttackBehavior::State_Launch:
            return "throw";
        default:
            return "other";
        }
    }
    if (now && (now == mind.getReceiveHitBehavior() || now == mind.getReceiveHitWithBoulderBehavior()))
        return "hit";
    if (now && now == mind.getDeathBehavior())
        return "dead";
    return "other";
}

// A boulder's behaviour: roll (its roam), flight (sent back), dead or other.
const char* boulderState(const Bor_BoulderAIComponent& boulder) {
    const AIBehavior* now = boulder.getCurrentBehavior();
    // From here on the current behaviour is not null, so a getter that returns null cannot match
    // by accident.
    if (!now)
        return "none";
    if (now == boulder.getRoamBehavior())
        return "roll";
    if (now == static_cast<const AIBehavior*>(boulder.getSentBackBehavior()))
        return "flight";
    if (now == boulder.getDeathBehavior())
        return "dead";
    return "other";
}

// Called in every frame of a flight, so it looks the reference up first: 5, 5, 9, 5 adds two
// boulders, not four.
void tallyFlown(u32 ref) {
    for (unsigned i = 0; i < s_tally.sentBack && i < Tally::MaxFlown; ++i)
        if (s_tally.flown[i] == ref)
            return;
    if (s_tally.sentBack < Tally::MaxFlown)
        s_tally.flown[s_tally.sentBack] = ref;
    ++s_tally.sentBack;
}

// Counts the hero's hit reactions whose hit came from a boulder.
void tallyHeroHits() {
    // Each step may be missing, such as a manager without a player or a player without an actor.
    // The function then returns before it touches heroWasHit, which keeps its last value.
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(0) : nullptr;
    const Actor* hero = player ? AIUtils::getActor(player->getActorForMode(0, 1)) : nullptr;
    const Bor_PlayerControllerComponent* controller =
        hero ? hero->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
    if (!controller)
        return;
    // The current state is recognised by its address, as the controller holds its hit state as a
    // member.
    const bool hit = controller->getCurrentState() == &controller->m_stateHitReceive;
    // The sender is looked up only in the first frame of a reaction, so a reaction lasting ten
    // frames adds at most one hit.
    if (hit && !s_tally.heroWasHit) {
        const Actor* sender = AIUtils::getActor(controller->m_receivedHitSender);
        const Path* path = sender ? sender->getTemplatePath() : nullptr;
        // The boulder is told by its template, not its name, so any sender made from that template
        // counts.
        if (path && *path == Path(BoulderTemplatePath))
            ++s_tally.heroHits;
    }
    // Set whoever the sender was, so a reaction begun by something else is not examined again in
    // its later frames.
    s_tally.heroWasHit = hit;
}

} // namespace

std::string frameText(const World* world) {
    std::string text;
    char field[160];
    const Actor* trapActor = findDemoActor(world, TrapName);
    const Bor_FixedAIComponent* trapMind = trapActor ? trapActor->GetComponent<Bor_FixedAIComponent>() : nullptr;
    // The trap's behaviour is the component's fixed one; if it is of another class, the trap
    // counts as not seen and its part is left out.
    if (const Bor_AIFruitTrapBehavior* trap =
            trapMind ? DynamicCast<Bor_AIFruitTrapBehavior>(trapMind->getFixedBehavior()) : nullptr) {
        s_tally.trapSeen = true;
        const bool sprung = trap->getState() == Bor_AIFruitTrapBehavior::State_Triggered;
        // Counts the change into the triggered state: wait, sprung, sprung, wait, sprung gives 2.
        // A trap already sprung in the first frame of a run counts as 1.
        if (sprung && !s_tally.trapWasSprung)
            ++s_tally.springs;
        s_tally.trapWasSprung = sprung;
        std::snprintf(field, sizeof(field), "  fruit_trap %s carry %.2f springs %u",
                      sprung                                                       ? "sprung"
                      : trap->getState() == Bor_AIFruitTrapBehavior::State_Waiting ? "wait"
                                                                                   : "other",
                      double(trap->getCarryTimer()), s_tally.springs);
        text += field;
    }
    const Actor* stoneMan = findDemoActor(world, StoneManName);
    if (const Bor_StoneManAIComponent* mind = stoneMan ? stoneMan->GetComponent<Bor_StoneManAIComponent>() : nullptr) {
        s_tally.stoneManSeen = true;
        // The stone man keeps this total himself, so it is copied; the hero's hits have to be
        // worked out here from frame to frame.
        s_tally.throws = mind->getThrowCount();
        // Must come before the text is formatted, so that a hit starting in this frame is already
        // in the printed number.
        tallyHeroHits();
        const Bor_AIStoneManAttackBehavior* cycle = DynamicCast<Bor_AIStoneManAttackBehavior>(mind->getRoamBehavior());
        std::snprintf(field, sizeof(field), " stoneman %s at %.2f %.2f boulder %d throws %u hit hero %u",
                      throwState(*mind, cycle), double(stoneMan->get2DPos().x), double(stoneMan->get2DPos().y),
                      int(mind->hasBoulder()), mind->getThrowCount(), s_tally.heroHits);
        text += field;
        // The boulder thrown last, while it is about.
        const Bor_StoneManAIComponent::BoulderList& thrown = mind->getBoulders();
        // The empty test comes first because size() - 1 is a valid index only with at least one
        // entry. An entry whose actor can no longer be resolved gives null and leaves the
        // boulder's part out.
        if (const Actor* last = thrown.empty() ? nullptr : AIUtils::getActor(thrown[thrown.size() - 1].m_boulder)) {
            const Bor_BoulderAIComponent* boulder = last->GetComponent<Bor_BoulderAIComponent>();
            // The sent-back behaviour is tested for null by itself; otherwise a boulder with
            // neither that nor a current behaviour would compare equal and count as flying.
            if (boulder && boulder->getSentBackBehavior() &&
                boulder->getCurrentBehavior() == static_cast<const AIBehavior*>(boulder->getSentBackBehavior()))
                tallyFlown(last->getRef().getValue());
            std::snprintf(field, sizeof(field), " last boulder %s at %.2f %.2f",
                          boulder ? boulderState(*boulder) : "none", double(last->get2DPos().x),
                          double(last->get2DPos().y));
            text += field;
        }
    }
    return text;
}

std::string reportText() {
    if (!s_tally.trapSeen && !s_tally.stoneManSeen)
        return std::string();
    char text[200];
    // "sprung" means at least one spring during the run, even if the trap went back to waiting
    // afterwards.
    std::snprintf(text, sizeof(text), "bestiary: fruit trap %s; stoneman_01 throws %u, sent back %u, hit hero %u",
                  s_tally.springs ? "sprung" : "waiting", s_tally.throws, s_tally.sentBack, s_tally.heroHits);
    return text;
}

// Also forgets the previous-frame flags and the boulder references, so the next run counts its
// first events afresh.
void clear() { s_tally = Tally(); }

} // namespace demobestiaryfruitsreport
} // namespace ZOK
