/*
 * Visits the actors of a world, sorts each by the first ride component found on it, and both
 * prints a field for the frame line and updates file-wide tallies, mostly keyed by actor name.
 * Some tallies mirror a component's own counters, others keep extremes that the component does not
 * hold. reportText reads the tallies alone, so it can still describe actors that have since left
 * the world. closingLines reports and then clears, which must happen between two runs or their
 * figures mix.
 */
#include "app/demo/rides/DemoRidesReport.h"
#include "app/demo/DemoSectionReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "app/demo/DemoReportWorld.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIBubbleDeathBehavior.h"
#include "game/platforms/Bor_AspiNetworkComponent.h"
#include "game/platforms/Bor_BubbleAiComponent.h"
#include "game/platforms/Bor_BubbleSpawnerComponent.h"
#include "game/platforms/Bor_DrowzoAiComponent.h"
#include "game/platforms/Bor_ElevatorAIComponent.h"
#include "game/platforms/Bor_ElevatorMonsterAIComponent.h"
#include "game/platforms/Bor_NautilusAIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {
namespace demoridesreport {

namespace {

// Copies of the pipe's own counters, replaced at each visit and not added up, so the report shows
// the values of the last frame in which the pipe was seen.
struct PipeTally {
    unsigned taken = 0;
    unsigned blownOut = 0;
};
// By pipe name, in name order.
std::map<std::string, PipeTally> s_pipes;

struct DrowzoTally {
    unsigned squashes = 0;
    unsigned bounces = 0;
    unsigned bubbles = 0;
};
// Two Drowzos with the same name share one entry, and the one visited later overwrites the other's
// counts.
std::map<std::string, DrowzoTally> s_drowzos;
// The bubbles seen: the largest scale, and the rise of a let-go bubble
// from where it was let go.
bool s_bubbleSeen = false;
f32 s_bubbleScale = 0.f;
f32 s_bubbleRise = 0.f;
// Keyed by reference and not by name, so bubbles that share a name each keep their own starting
// height. Entries stay until clear.
std::map<u64, f32> s_bubbleFrom; // by actor ref: its y when let go

struct ShellTally {
    f32 lowest = 0.f;
    f32 highest = 0.f;
    unsigned riders = 0; // the most at once
};
std::map<std::string, ShellTally> s_shells;

struct LiftTally {
    f32 highest = 0.f;
    f32 last = 0.f;
    // Holds the pointer from getStateName and not a copy, so that text has to stay alive until
    // reportText has run.
    const char* state = "";
};
std::map<std::string, LiftTally> s_lifts;

// The extremes start at the first height seen and not at 0, since a monster's y is a place in the
// world; frameText seeds them through emplace.
struct MonsterTally {
    f32 lowest = 0.f;
    f32 highest = 0.f;
    unsigned hits = 0;
    unsigned breakingHit = 0; // the hit count when its lift was first seen broken
};
std::map<std::string, MonsterTally> s_monsters;
std::map<std::string, unsigned> s_spawners; // bubbles made

// The hero's bubble ride: his scale and height when he got on, his
// highest on it.
bool s_ridden = false;
f32 s_rideScale = 0.f;
f32 s_rideHighest = 0.f;
unsigned s_rideFrames = 0;

const char* drowzoStateName(i32 state) { return state == Bor_DrowzoAiComponent::State_Squashed ? "squashed" : "idle"; }

// Whatever is neither suction nor pipe counts as the exit, a value unknown to this switch
// included.
const char* phaseName(i32 phase) {
    switch (phase) {
    case Bor_AspiNetworkComponent::Phase_Suction:
        return "suction";
    case Bor_AspiNetworkComponent::Phase_Pipe:
        return "pipe";
    default:
        return "exit";
    }
}

// Gives a default reference when there is no game manager or no player 0; the bubble branch of
// frameText tests isValid before it asks about riders.
ObjectRef heroOfPlayer0() {
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(0) : nullptr;
    return player ? player->getActorForMode(0, 1) : ObjectRef();
}

} // namespace

std::string frameText(const World* world) {
    if (!world)
        return "";
    const ObjectRef hero = heroOfPlayer0();
    // One string per kind of ride, joined at the end, so the order on the frame line is fixed by
    // kind and does not depend on the order in which the actors are visited. The ride field is
    // assigned and not appended: if several rides claim the hero, the last one visited is shown.
    std::string field, drowzoField, bubbleField, shellField, liftField, monsterField, spawnerField;
    // Every pipe of the world's scenes, for the tally; the one carrying the
    // hero for the field.
    demoreport::forEachActor(world, [&](const Actor* actor) {
        const std::string name = actor->getUserFriendly().cStr();
        // Each branch returns, so an actor that has two of these components is handled only as the
        // kind tested first.
        if (const Bor_DrowzoAiComponent* drowzo = actor->GetComponent<Bor_DrowzoAiComponent>()) {
            DrowzoTally& tally = s_drowzos[name];
            tally.squashes = drowzo->getSquashes();
            tally.bounces = drowzo->getBounces();
            tally.bubbles = drowzo->getBubblesSpawned();
            char text[128];
            std::snprintf(text, sizeof(text), "  drowzo %s %s standers %u bounces %u bubbles %u", name.c_str(),
                          drowzoStateName(drowzo->getState()), drowzo->getStanderCount(), tally.bounces, tally.bubbles);
            drowzoField += text;
            for (u32 s = 0; s < drowzo->getStanderCount(); ++s)
                if (drowzo->getStander(s).getObjectRef() == hero)
                    field = " ride " + name + " " + drowzoStateName(drowzo->getState());
            return;
        }
        if (const Bor_ElevatorAIComponent* lift = actor->GetComponent<Bor_ElevatorAIComponent>()) {
            LiftTally& tally = s_lifts[name];
            tally.highest = std::max(tally.highest, lift->getHeight());
            tally.last = lift->getHeight();
            tally.state = Bor_ElevatorAIComponent::getStateName(lift->getState());
            char text[128];
            std::snprintf(text, sizeof(text), "  lift %s height %.2f speed %.2f %s", name.c_str(),
                          double(lift->getHeight()), double(lift->getSpeed()),
                          Bor_ElevatorAIComponent::getStateName(lift->getState()));
            liftField += text;
            return;
        }
        if (const Bor_NautilusAIComponent* shell = actor->GetComponent<Bor_NautilusAIComponent>()) {
            ShellTally& tally = s_shells[name];
            tally.lowest = std::min(tally.lowest, shell->getAngle());
            tally.highest = std::max(tally.highest, shell->getAngle());
            // Keeps the peak and not a sum: 1, 3, then 2 riders leave 3.
            tally.riders = std::max(tally.riders, unsigned(shell->getRiderCount()));
            char text[128];
            std::snprintf(text, sizeof(text), "  shell %s angle %.2f speed %.2f riders %u", name.c_str(),
                          double(shell->getAngle()), double(shell->getSpeed()), shell->getRiderCount());
            shellField += text;
            // A speed of either sign counts as turning; only exactly 0 is still.
            for (u32 r = 0; r < shell->getRiderCount(); ++r)
                if (shell->getRider(r) == hero)
                    field = " ride " + name + (shell->getSpeed() != 0.f ? " turning" : " still");
            return;
        }
        if (const Bor_ElevatorMonsterAIComponent* monster = actor->GetComponent<Bor_ElevatorMonsterAIComponent>()) {
            const f32 y = actor->getPos().y;
            // emplace leaves an existing entry alone, so only the first visit seeds both extremes
            // with y. Heights 2.0, 5.0, then 1.5 end as lowest 1.5 and highest 5.0.
            const auto [it, first] = s_monsters.emplace(name, MonsterTally{y, y, 0});
            it->second.lowest = std::min(it->second.lowest, y);
            it->second.highest = std::max(it->second.highest, y);
            it->second.hits = monster->getHits();
            const Bor_ElevatorAIComponent* chased = monster->getElevator();
            // A breakingHit of 0 stands for "not noted yet"; once it is nonzero, hits that land
            // after the break no longer change it.
            if (!it->second.breakingHit && chased && chased->getState() == Bor_ElevatorAIComponent::State_Broken)
                it->second.breakingHit = monster->getHits();
            char text[128];
            std::snprintf(text, sizeof(text), "  monster %s %s y %.2f hits %u", name.c_str(),
                          monster->isChasing() ? "chasing" : "waiting", double(y), monster->getHits());
            monsterField += text;
            return;
        }
        if (const Bor_BubbleSpawnerComponent* spawner = actor->GetComponent<Bor_BubbleSpawnerComponent>()) {
            s_spawners[name] = spawner->getSpawned();
            char text[96];
            std::snprintf(text, sizeof(text), "  spawner %s bubbles %u", name.c_str(), spawner->getSpawned());
            spawnerField += text;
            return;
        }
        if (const Bor_BubbleAiComponent* bubble = actor->GetComponent<Bor_BubbleAiComponent>()) {
            const f32 y = actor->getPos().y;
            const Bor_AIBubbleDeathBehavior* floating = bubble->getDeathBehavior();
            // A bubble without its death behaviour is shown with 0 riders.
            const u32 riders = floating ? floating->getRiderCount() : 0;
            if (floating && hero.isValid() && floating->isRider(hero)) {
                const Actor* heroActor = AIUtils::getActor(hero);
                const f32 heroY = heroActor ? heroActor->getPos().y : 0.f;
                // The scale is taken only when the hero is first seen on a bubble. Later rides
                // before clear keep that scale but still raise the highest point and add to the
                // frames: rides of 30 and 20 frames give 50.
                if (!s_ridden) {
                    s_ridden = true;
                    // Relative to the scale the hero had in the world at first: 0.5 now against
                    // 1.0 then gives 0.50.
                    s_rideScale = heroActor ? heroActor->getScale().x / heroActor->getWorldInitialScale().x : 0.f;
                    s_rideHighest = heroY;
                }
                s_rideHighest = std::max(s_rideHighest, heroY);
                ++s_rideFrames;
                field = " ride bubble " + std::string(floating->getPhaseName());
            }
            s_bubbleSeen = true;
            s_bubbleScale = std::max(s_bubbleScale, bubble->getScale());
            f32 rise = 0.f;
            if (bubble->isReleased()) {
                const u64 key = u64(actor->getRef().getValue());
                // emplace returns the stored height if the bubble is already known, so the start
                // stays at the first frame it was seen free. First seen free at y 1.0 and now at
                // 3.5, its rise is 2.5.
                const f32 from = s_bubbleFrom.emplace(key, y).first->second;
                rise = y - from;
                s_bubbleRise = std::max(s_bubbleRise, rise);
            }
            char text[96];
            std::snprintf(text, sizeof(text), "  bubble %.2f %s y %.2f riders %u", double(bubble->getScale()),
                          bubble->isReleased() ? "free" : "held", double(y), riders);
            bubbleField += text;
            return;
        }
        // The last kind tested; an actor that has none of the components leaves no text and no
        // tally.
        const Bor_AspiNetworkComponent* pipe = actor->GetComponent<Bor_AspiNetworkComponent>();
        if (!pipe)
            return;
        PipeTally& tally = s_pipes[name];
        tally.taken = pipe->getTaken();
        tally.blownOut = pipe->getBlownOut();
        for (u32 t = 0; t < pipe->getTravelerCount(); ++t)
            if (pipe->getTraveler(t).m_actor == hero)
                field = " ride " + name + " " + phaseName(pipe->getTraveler(t).m_phase);
    });
    return field + drowzoField + spawnerField + bubbleField + shellField + liftField + monsterField;
}

std::string reportText() {
    if (s_pipes.empty() && s_drowzos.empty() && s_shells.empty() && s_lifts.empty() && s_monsters.empty() &&
        s_spawners.empty())
        return "rides: none";
    std::string text = "rides:";
    // A space follows "rides:" before the first part; each part then switches to "; " so that
    // those after it are divided, whichever kinds are present.
    const char* separator = " ";
    for (const auto& [name, tally] : s_pipes) {
        char part[96];
        // snprintf cuts the part at the buffer's size, so a very long name shortens this part of
        // the line and leaves the parts after it whole.
        std::snprintf(part, sizeof(part), "%spipe %s took %u, blew out %u", separator, name.c_str(), tally.taken,
                      tally.blownOut);
        text += part;
        separator = "; ";
    }
    for (const auto& [name, tally] : s_drowzos) {
        char part[128];
        std::snprintf(part, sizeof(part), "%sdrowzo %s squashed %u, bounced %u, bubbles %u", separator, name.c_str(),
                      tally.squashes, tally.bounces, tally.bubbles);
        text += part;
        separator = "; ";
    }
    if (s_bubbleSeen) {
        char part[96];
        std::snprintf(part, sizeof(part), "%sbubble grew to %.2f, rose %.2f", separator, double(s_bubbleScale),
                      double(s_bubbleRise));
        text += part;
        separator = "; ";
    }
    for (const auto& [name, bubbles] : s_spawners) {
        char part[96];
        std::snprintf(part, sizeof(part), "%sspawner %s bubbles %u", separator, name.c_str(), bubbles);
        text += part;
        separator = "; ";
    }
    // The separator needs no change here: the visit that sets s_ridden also sets s_bubbleSeen, so
    // the bubble part above has already switched it to "; ".
    if (s_ridden) {
        char part[128];
        std::snprintf(part, sizeof(part), "%sbubble ridden by p0 at scale %.2f for %u frames, up to y %.2f", separator,
                      double(s_rideScale), s_rideFrames, double(s_rideHighest));
        text += part;
    }
    for (const auto& [name, tally] : s_shells) {
        char part[128];
        std::snprintf(part, sizeof(part), "%sshell %s turned %.2f to %.2f, riders %u", separator, name.c_str(),
                      double(tally.lowest), double(tally.highest), tally.riders);
        text += part;
        separator = "; ";
    }
    for (const auto& [name, tally] : s_lifts) {
        char part[128];
        std::snprintf(part, sizeof(part), "%slift %s rose to %.2f, back to %.2f, %s", separator, name.c_str(),
                      double(tally.highest), double(tally.last), tally.state);
        text += part;
        separator = "; ";
    }
    for (const auto& [name, tally] : s_monsters) {
        char part[128];
        std::snprintf(part, sizeof(part), "%smonster %s climbed %.2f to %.2f, hits %u, broke the lift at hit %u",
                      separator, name.c_str(), double(tally.lowest), double(tally.highest), tally.hits,
                      tally.breakingHit);
        text += part;
        separator = "; ";
    }
    return text;
}

// The tallies are separate statics with no common struct to reassign, so a new one has to be reset
// here by hand. Heights left in s_bubbleFrom would become the start of a later bubble whose
// reference has the same value.
void clear() {
    s_pipes.clear();
    s_drowzos.clear();
    s_bubbleSeen = false;
    s_bubbleScale = 0.f;
    s_bubbleRise = 0.f;
    s_bubbleFrom.clear();
    s_shells.clear();
    s_lifts.clear();
    s_monsters.clear();
    s_spawners.clear();
    s_ridden = false;
    s_rideScale = s_rideHighest = 0.f;
    s_rideFrames = 0;
}

// The ride field begins with one space, and the one added here brings it to the two that divide
// the other fields.
void frameFields(const demosections::Output& out) {
    // The ride that carries player 0's hero.
    if (const std::string ride = frameText(out.map); !ride.empty())
        *out.line += " " + ride;
}

void closingLines(const demosections::Output& out) {
    // Needs no test for empty text, because reportText gives at least "rides: none".
    out.lines->push_back(reportText());
    clear();
}

} // namespace demoridesreport
} // namespace ZOK
