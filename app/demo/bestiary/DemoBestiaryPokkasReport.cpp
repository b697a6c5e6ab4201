/*
 * Follows the Pokka, the hands with their gate and the two riders while the demo runs, and puts
 * what it finds into text. On a frame, frameText looks the actors up by name, writes their state
 * and notes the Pokka's and the hands' doings in s_tally; reportText later makes one closing line
 * of that tally. Bristles and hits are recognised by a change since the previous call, so
 * frameText has to run on consecutive frames, and clear belongs after the report. A missing Pokka,
 * hands or rider drops its part of the line and leaves the tally as it was.
 */
#include "app/demo/bestiary/DemoBestiaryPokkasReport.h"

#include <cmath>
#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/demo/DemoAI.h"
#include "game/enemies/Bor_AIPokkaRoamingBehavior.h"
#include "game/enemies/Bor_AIPokkaTweenedBehavior.h"
#include "game/enemies/Bor_HandsAIComponent.h"
#include "game/enemies/Bor_PokkaAIComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demobestiarypokkasreport {

namespace {

constexpr const char* PokkaName = "pokka_01";
constexpr const char* TweenedPokkaName = "pokka_tweened_01";
constexpr const char* PlatformEnemyName = "platform_enemy_01";
constexpr const char* HandsName = "hands_01";
constexpr const char* GateName = "pokka_gate";
// Degrees in one radian (180 / pi): a last hit angle of 2.79 prints as 160.
constexpr f64 Degrees = 57.29577951308232;

// What must survive from one frame to the next. bristling and reaction hold the previous frame's
// state, and the rest is kept for the closing line.
struct Tally {
    bool seen = false;
    bool bristling = false;
    unsigned bristles = 0;
    unsigned hits = 0;
    bool squashed = false;
    // The hit it is taking came from the hero's crush (his slam from
    // above).
    bool hitWasCrush = false;
    // The behaviour that was current on the previous frame. It is untyped because its address is
    // compared and never followed.
    const void* reaction = nullptr;
    unsigned markers = 0;
};
Tally s_tally;

// Looks at player 0's actor at this very moment. A missing game, player, actor or controller
// counts as not crushing.
bool heroIsCrushing() {
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(0) : nullptr;
    const Actor* hero = player ? AIUtils::getActor(player->getActorForMode(0, 1)) : nullptr;
    const Bor_PlayerControllerComponent* controller =
        hero ? hero->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
    return controller && controller->m_currentPunchType == Bor_PlayerControllerComponent::Punch_Crush;
}

// Its fixed behaviour's state, or which of its other behaviours is current.
const char* pokkaState(const Bor_PokkaAIComponent& mind) {
    const AIBehavior* now = mind.getCurrentBehavior();
    if (!now)
        return "none";
    // These three are told by identity, against the behaviours the component itself holds, before
    // the casts below ask what kind the current one is.
    if (now == mind.getCrushBehavior())
        return "crush";
    if (now == mind.getDeathBehavior())
        return "death";
    if (now == mind.getReceiveHitBehavior())
        return "hit";
    if (const Bor_AIPokkaRoamingBehavior* hop = DynamicCast<Bor_AIPokkaRoamingBehavior>(now))
        return Bor_AIPokkaRoamingBehavior::getStateName(hop->getState());
    if (const Bor_AIPokkaTweenedBehavior* riding = DynamicCast<Bor_AIPokkaTweenedBehavior>(now))
        return Bor_AIPokkaTweenedBehavior::getStateName(riding->getState());
    return "other";
}

std::string pokkaText(const World* world) {
    const Actor* pokka = findDemoActor(world, PokkaName);
    const Bor_PokkaAIComponent* mind = pokka ? pokka->GetComponent<Bor_PokkaAIComponent>() : nullptr;
    const Bor_AIPokkaRoamingBehavior* hop =
        mind ? DynamicCast<Bor_AIPokkaRoamingBehavior>(mind->getFixedBehavior()) : nullptr;
    // The fixed behaviour is asked for here, not the current one, so the stims and the angle can
    // still be read while a hit, crush or death behaviour runs.
    if (!hop)
        return std::string();
    s_tally.seen = true;
    const bool bristling =
        mind->getCurrentBehavior() == hop && hop->getState() == Bor_AIPokkaRoamingBehavior::State_Bristle;
    // Counts the frame on which a bristle begins: one held for 40 frames adds 1, and it must end
    // before another can count.
    if (bristling && !s_tally.bristling)
        ++s_tally.bristles;
    s_tally.bristling = bristling;
    // Copied, not added up, since the behaviour keeps the running count. The last value read stays
    // for the report once the Pokka is gone.
    s_tally.hits = hop->getStimsSent();
    const AIBehavior* now = mind->getCurrentBehavior();
    // A hit starting: whether the hero's crush dealt it.
    if (now && now == mind->getReceiveHitBehavior() && s_tally.reaction != now)
        s_tally.hitWasCrush = heroIsCrushing();
    // Has to come after the test above: stored earlier, it would equal the current behaviour at
    // once and no hit would ever be seen to start. The crush is sampled on the hit's first frame
    // and remembered, because the hero may have moved on to another punch by the time the death
    // behaviour begins.
    s_tally.reaction = now;
    // Squashed: its crush, or its death from the hero's crush.
    if (now && (now == mind->getCrushBehavior() || (now == mind->getDeathBehavior() && s_tally.hitWasCrush)))
        s_tally.squashed = true;
    char field[160];
    std::snprintf(field, sizeof(field), "  pokka %s at %.2f %.2f stims %u angle %.0f%s", pokkaState(*mind),
                  double(pokka->get2DPos().x), double(pokka->get2DPos().y), hop->getStimsSent(),
                  double(hop->getLastHitAngle()) * Degrees, s_tally.squashed ? " squashed" : "");
    return field;
}

std::string handsText(const World* world) {
    const Actor* hands = findDemoActor(world, HandsName);
    const Bor_HandsAIComponent* mind = hands ? hands->GetComponent<Bor_HandsAIComponent>() : nullptr;
    if (!mind)
        return std::string();
    s_tally.seen = true;
    s_tally.markers = mind->getMarkersPassed();
    const Actor* gate = findDemoActor(world, GateName);
    // How far the gate stands above the place it started from. With no gate it is 0, which prints
    // as shut.
    const f32 rise = gate ? gate->get2DPos().y - gate->getWorldInitialPos().y : 0.f;
    char field[96];
    // Below this a rise would round to 0.00 in the text, so "gate open 0.00" is not printed. A
    // gate lower than its start also reads as shut.
    if (rise > 0.005f)
        std::snprintf(field, sizeof(field), "  hands markers %u gate open %.2f", mind->getMarkersPassed(),
                      double(rise));
    else
        std::snprintf(field, sizeof(field), "  hands markers %u gate shut", mind->getMarkersPassed());
    return field;
}

std::string ridersText(const World* world) {
    const Actor* platform = findDemoActor(world, PlatformEnemyName);
    const Actor* tweened = findDemoActor(world, TweenedPokkaName);
    const Bor_PokkaAIComponent* mind = tweened ? tweened->GetComponent<Bor_PokkaAIComponent>() : nullptr;
    // The two riders share one field, so both must be there. Neither touches the tally.
    if (!platform || !mind)
        return std::string();
    char field[160];
    std::snprintf(field, sizeof(field), "  riders platform at %.2f %.2f tweened %s at %.2f %.2f",
                  double(platform->get2DPos().x), double(platform->get2DPos().y), pokkaState(*mind),
                  double(tweened->get2DPos().x), double(tweened->get2DPos().y));
    return field;
}

} // namespace

// The compiler may run these three calls in any order. That does no harm, as the Pokka and the
// hands write different counts and share only the seen flag, which both set to true.
std::string frameText(const World* world) { return pokkaText(world) + handsText(world) + ridersText(world); }

std::string reportText() {
    // Set by the Pokka or by the hands, so the line appears even if just one was found, with the
    // other's counts at zero.
    if (!s_tally.seen)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof(text), "bestiary: pokka_01 bristles %u hits %u, %s; hands markers %u", s_tally.bristles,
                  s_tally.hits, s_tally.squashed ? "squashed" : "not squashed", s_tally.markers);
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demobestiarypokkasreport
} // namespace ZOK
