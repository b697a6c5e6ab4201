/*
 * Lists the shooter enemies of a map on the frame line and keeps figures on the first gunner and
 * the first close attacker for the closing line. frameText sorts the actors into bullets and
 * enemies; bullets feed the seeker counts and the hits on players, enemies are told apart by their
 * default behaviour. A small list of references remembers which dying bullets were already judged,
 * so a death lasting several frames counts once. The figures last until clear.
 */
#include "app/demo/shooter/DemoShooterEnemiesReport.h"

#include <cstdio>

#include "app/demo/DemoReportWorld.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIShooterLaunchBulletAction.h"
#include "game/shooter/Bor_AIShooterAttackBehavior.h"
#include "game/shooter/Bor_AIShooterCloseAttackBehavior.h"
#include "game/shooter/Bor_BulletAIComponent.h"
#include "game/shooter/Bor_ShooterAIComponent.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demoshooterenemiesreport {

namespace {

// The first gunner seen: its bursts and bullets, and the hits its bullets
// ended on a player's flyer.
std::string s_gunnerName;
unsigned s_bursts = 0;
unsigned s_bullets = 0;
unsigned s_hitsOnPlayers = 0;
// The first close attacker seen, and whether it was ever swallowed.
std::string s_biterName;
bool s_biterSwallowed = false;

// The default behaviour is compared first and takes the caller's word for it, "attack" or "bite",
// so both kinds of enemy can share this function.
const char* behaviourName(const Bor_ShooterAIComponent& mind, const char* defaultName) {
    const AIBehavior* current = mind.getCurrentBehavior();
    if (!current)
        return "none";
    if (current == mind.getDefaultBehavior())
        return defaultName;
    if (current == mind.getHitBehavior())
        return "hit";
    if (current == mind.getDeathBehavior())
        return "death";
    return "other";
}

// Gives 0 for an action of another kind, so the caller can add up several actions without testing
// them.
unsigned launched(const AIAction* action) {
    const Bor_AIShooterLaunchBulletAction* launch = DynamicCast<Bor_AIShooterLaunchBulletAction>(action);
    return launch ? launch->getKept() : 0u;
}

// A bullet whose flight ends on a player's flyer: its death begins within
// the flyer's reach (the flyer's body and the bullet's nose ahead of the
// bullet's centre: the demo's bullets end about 1.1 from the flyer). The
// flyers are the players' current actors (they live in the base world, not
// in the level's).
constexpr f32 PlayerReach = 1.5f;

bool endsOnPlayer(const Actor& bullet) {
    const GameManager* game = GameManager::instance();
    if (!game)
        return false;
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        const Player* player = game->getPlayer(i);
        const Actor* flyer = player ? player->getCurrentActorObject() : nullptr;
        // Skips players without an enabled flyer; a current actor that lacks the shooter
        // controller does not count as one.
        if (!flyer || !flyer->isEnabled() || !flyer->GetComponent<Bor_ShooterControllerComponent>())
            continue;
        const Vec2d d = flyer->get2DPos() - bullet.get2DPos();
        // Compares squares to spare the root: 1.5 squared is 2.25, so an offset of 0.9, 0.6 (1.17)
        // is within reach, while 1.5, 0 is not, as the comparison is strict.
        if (d.x * d.x + d.y * d.y < PlayerReach * PlayerReach)
            return true;
    }
    return false;
}

// Bullets seen dying already counted, by reference.
constexpr unsigned MaxDying = 64;
ObjectRef s_dying[MaxDying];
unsigned s_dyingCount = 0;

// True once per bullet, at its first call, which also records it. With MaxDying references stored
// a new bullet gets false, so from then on hits are left out and none is counted twice.
bool firstSeenDying(const Actor& bullet) {
    for (unsigned i = 0; i < s_dyingCount; ++i)
        if (s_dying[i] == bullet.getRef())
            return false;
    if (s_dyingCount == MaxDying)
        return false;
    s_dying[s_dyingCount++] = bullet.getRef();
    return true;
}

} // namespace

std::string frameText(const World* map) {
    std::string out;
    bool gunnerSeen = false;
    unsigned seekers = 0;
    unsigned tracking = 0;
    demoreport::forEachActor(map, [&](const Actor* actor) {
        if (const Bor_BulletAIComponent* bullet = actor->GetComponent<Bor_BulletAIComponent>()) {
            // A disabled bullet counts neither as a seeker nor as a hit, and is not examined
            // further as an enemy.
            if (!actor->isEnabled())
                return;
            if (const Bor_SeekingBulletAIComponent* seeker = DynamicCast<Bor_SeekingBulletAIComponent>(bullet)) {
                ++seekers;
                // A seeker counts as tracking only while its target reference still leads to an
                // actor.
                if (DynamicCast<Actor>(seeker->getTarget().getObject()))
                    ++tracking;
            }
            // The order matters: firstSeenDying records the bullet even if it ends far from a
            // flyer, so the distance is judged only in the first dying frame. The other way round,
            // a flyer passing a bullet that is still dying could be counted as hit.
            if (bullet->isDeathCurrent() && firstSeenDying(*actor) && endsOnPlayer(*actor))
                ++s_hitsOnPlayers;
            return;
        }
        const Bor_ShooterAIComponent* mind = actor->GetComponent<Bor_ShooterAIComponent>();
        if (!mind)
            return;
        const std::string name = actor->getUserFriendly().cStr();
        char text[160];
        // Asks for the default behaviour and not the current one, so a gunner is still recognised
        // while its hit or death behaviour runs.
        if (const Bor_AIShooterAttackBehavior* attack =
                DynamicCast<Bor_AIShooterAttackBehavior>(mind->getDefaultBehavior())) {
            gunnerSeen = true;
            const TimedSpawner& clock = attack->getFireClock();
            const TimedSpawnerData* timing = clock.getData();
            const unsigned ticks = clock.getSpawnCount();
            // Falls back to 1 without timing data or with a count of 0 or less, which also keeps
            // the division below from dividing by zero.
            const unsigned perBurst = timing && timing->m_perBurst > 0 ? unsigned(timing->m_perBurst) : 1u;
            // Rounds up, so a burst counts from its first tick: with 3 per burst, 3 ticks give 5 /
            // 3 = 1 and 4 ticks give 6 / 3 = 2; 0 ticks give 0.
            const unsigned bursts = (ticks + perBurst - 1) / perBurst;
            const unsigned bullets = launched(attack->getShootAction()) + launched(attack->getIdleAction());
            if (s_gunnerName.empty())
                s_gunnerName = name;
            // Later gunners with other names still get a field on the frame line but leave the
            // closing figures alone. The values are replaced and not summed, as they come from
            // running counters.
            if (s_gunnerName == name) {
                s_bursts = bursts;
                s_bullets = bullets;
            }
            std::snprintf(text, sizeof(text), "  %s %s bursts %u bullets %u hit %u refused %u", name.c_str(),
                          actor->isEnabled() ? behaviourName(*mind, "attack") : "off", bursts, bullets,
                          mind->getShotsTaken(), mind->getShotsRefused());
            out += text;
        } else if (DynamicCast<Bor_AIShooterCloseAttackBehavior>(mind->getDefaultBehavior())) {
            if (s_biterName.empty())
                s_biterName = name;
            if (s_biterName == name)
                s_biterSwallowed = s_biterSwallowed || mind->isSwallowed();
            std::snprintf(text, sizeof(text), "  %s %s at %.2f %.2f swallowed %d", name.c_str(),
                          actor->isEnabled() ? behaviourName(*mind, "bite") : "off", actor->getPos().x,
                          actor->getPos().y, mind->isSwallowed());
            out += text;
        }
    });
    // The seeker counts are shown only in frames where the map has a gunner, enabled or not.
    if (gunnerSeen) {
        char text[64];
        std::snprintf(text, sizeof(text), "  seekers %u tracking %u", seekers, tracking);
        out += text;
    }
    return out;
}

std::string reportText() {
    if (s_gunnerName.empty() && s_biterName.empty())
        return "shooter enemies: none";
    std::string out = "shooter enemies:";
    if (!s_gunnerName.empty()) {
        char text[160];
        std::snprintf(text, sizeof(text), " %s bursts %u, bullets %u, hits on players %u", s_gunnerName.c_str(),
                      s_bursts, s_bullets, s_hitsOnPlayers);
        out += text;
    }
    // The divider depends on whether a gunner part came before: alone the attacker follows the
    // colon after a space, otherwise after "; ".
    if (!s_biterName.empty())
        out += (s_gunnerName.empty() ? " " : "; ") + s_biterName + (s_biterSwallowed ? " swallowed" : " free");
    return out;
}

void clear() {
    s_gunnerName.clear();
    s_bursts = s_bullets = s_hitsOnPlayers = 0;
    s_biterName.clear();
    s_biterSwallowed = false;
    for (ObjectRef& ref : s_dying)
        ref = ObjectRef();
    // This is what empties the list, since firstSeenDying searches only below the count; kept, it
    // would have old references match again and use up places.
    s_dyingCount = 0;
}

} // namespace demoshooterenemiesreport
} // namespace ZOK
