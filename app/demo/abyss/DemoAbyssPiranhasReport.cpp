/*
 * Polls the piranha school, two oranges and the water hands each frame, prints their present state
 * and folds what must outlast the frame into s_tally. The school is the gate: on a frame without
 * both its components the function returns before the hero, the oranges or the hands are looked
 * at. reportText turns the tally into the closing line and leaves it in place, so clear must
 * follow it before another run is counted.
 */
#include "app/demo/abyss/DemoAbyssPiranhasReport.h"

#include <cmath>
#include <cstdio>

#include "app/LevelRoadInternal.h"
#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIOrangeFloatingBehavior.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/demo/DemoAI.h"
#include "game/friends/Bor_BabyPiranhaComponent.h"
#include "game/friends/Bor_WaterHandsAIComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/swarms/Bor_BabyPiranhaAIComponent.h"

namespace ZOK {
namespace demoabysspiranhasreport {

namespace {

// The row's actor (tools/demo_data/sections/abyss/DemoAbyssPiranhas.h).
constexpr const char* SchoolName = "abyss_piranhas";
constexpr const char* OrangeNames[2] = {"abyss_orange_01", "abyss_orange_02"};
constexpr const char* HandsName = "abyss_hands";

// Null when the actor is absent, has no fixed AI component, or runs a fixed behavior of another
// type, so callers need only one test.
const Bor_AIOrangeFloatingBehavior* orangeOf(const World* world, const char* name) {
    const Actor* actor = findDemoActor(world, name);
    const Bor_FixedAIComponent* mind = actor ? actor->GetComponent<Bor_FixedAIComponent>() : nullptr;
    return mind ? DynamicCast<Bor_AIOrangeFloatingBehavior>(mind->getFixedBehavior()) : nullptr;
}

// The switch has no default, which lets a compiler warn when a state is added without a name here;
// the last return covers a value outside the enum.
const char* stateName(Bor_BabyPiranhaAIComponent::State s) {
    switch (s) {
    case Bor_BabyPiranhaAIComponent::State_Idle:
        return "Idle";
    case Bor_BabyPiranhaAIComponent::State_Follow:
        return "Follow";
    case Bor_BabyPiranhaAIComponent::State_AttackUp:
        return "AttackUp";
    case Bor_BabyPiranhaAIComponent::State_AttackDown:
        return "AttackDown";
    case Bor_BabyPiranhaAIComponent::State_Cooldown:
        return "Cooldown";
    case Bor_BabyPiranhaAIComponent::State_Hit:
        return "Hit";
    }
    return "?";
}

// Counts hold the highest value read and flags stay set once true, so an actor that leaves or is
// made anew takes nothing away. heroKnew differs: it goes up by one on each frame that qualifies.
struct Tally {
    bool seen = false;
    unsigned bites = 0;
    unsigned grants = 0;
    unsigned heroKnew = 0;
    bool orangeMoved[2] = {false, false};
    unsigned handsStrikes = 0;
    bool handsDead = false;
    bool handsSaved = false;
};
Tally s_tally;

// The last word of the hands' checkpoint record: their saved death (the
// record ends with it), -1 when the record is too short to hold it.
int savedDeathInRecord(Bor_WaterHandsAIComponent& hands) {
    // Runs the component's own checkpoint write into a temporary archive, so the answer comes from
    // the bytes a checkpoint would hold and not from the live flags.
    ArchiveMemory archive;
    CSerializerObjectBinary serializer(&archive);
    hands.Serialize(&serializer, ESerializeFlag_CheckpointWrite);
    const u8* data = archive.getData();
    const u32 size = u32(archive.getSize());
    if (!data || size < 4)
        return -1;
    const u8* w = data + size - 4;
    // The word is put together high byte first whatever the host's byte order: 00 00 00 01 gives
    // 1.
    return int((u32(w[0]) << 24) | (u32(w[1]) << 16) | (u32(w[2]) << 8) | u32(w[3]));
}

} // namespace

std::string frameText(const World* world) {
    const Actor* actor = findDemoActor(world, SchoolName);
    const Bor_BabyPiranhaComponent* school = actor ? actor->GetComponent<Bor_BabyPiranhaComponent>() : nullptr;
    const Bor_BabyPiranhaAIComponent* brain = actor ? actor->GetComponent<Bor_BabyPiranhaAIComponent>() : nullptr;
    if (!school || !brain)
        return std::string();
    s_tally.seen = true;
    // A reloaded checkpoint makes a new brain: the counts keep their highest.
    if (brain->getBiteCount() > s_tally.bites)
        s_tally.bites = brain->getBiteCount();
    if (brain->getGrantCount() > s_tally.grants)
        s_tally.grants = brain->getGrantCount();
    // The hero's own question: does the water he swims in hold piranhas?
    if (const Bor_PlayerControllerComponent* hero = levelroad::heroOfPlayer0())
        if (hero->m_swimPolyline.isValid() && hero->swimAreaHasPiranha(hero->m_swimPolyline))
            ++s_tally.heroKnew;
    // The oranges: the farther of the two from its home.
    float away = 0.f;
    for (int i = 0; i < 2; ++i)
        if (const Bor_AIOrangeFloatingBehavior* orange = orangeOf(world, OrangeNames[i])) {
            // Kept per orange, so one that is pushed twice still counts once and the closing
            // figure is at most 2.
            if (orange->getOrangeState() == Bor_AIOrangeFloatingBehavior::Moving)
                s_tally.orangeMoved[i] = true;
            // Distance along x only, on either side of home: offsets of -1.5 and 0.4 print 1.50.
            // An orange that is not found leaves the figure alone, and with neither it stays 0.
            away = std::fmax(away, std::fabs(orange->getActor()->get2DPos().x - orange->getHomeX()));
        }
    char field[160];
    std::snprintf(field, sizeof(field), "  piranhas %s fish %u attacking %u  orange %.2f", stateName(brain->getState()),
                  unsigned(school->getParticles().size()), school->getAttackingCount(), double(away));
    // Copied out here because the hands' text below reuses the same buffer.
    std::string text = field;
    // The water hands at the pool's end, while their actor is in the level
    // (and enabled: a reloaded checkpoint that saw them dead disables them).
    const Actor* handsActor = findDemoActor(world, HandsName);
    // The const is cast away because the record check calls Serialize on the component, which
    // needs it mutable.
    Bor_WaterHandsAIComponent* hands =
        handsActor ? const_cast<Actor*>(handsActor)->GetComponent<Bor_WaterHandsAIComponent>() : nullptr;
    if (hands) {
        if (hands->getStrikeCount() > s_tally.handsStrikes)
            s_tally.handsStrikes = hands->getStrikeCount();
        s_tally.handsDead = s_tally.handsDead || hands->isDying();
        // Tried on each frame the hands are dying until a record ends in 1, then not again, which
        // spares writing the whole record every frame. A record too short gives -1 and so counts
        // as unsaved.
        if (hands->isDying() && !s_tally.handsSaved)
            s_tally.handsSaved = savedDeathInRecord(*hands) == 1;
        // Dead is tested before dying, so hands for which both hold print as dead.
        std::snprintf(field, sizeof(field), "  hands %s slots %u",
                      hands->isDead()    ? "dead"
                      : hands->isDying() ? "dying"
                                         : "alive",
                      unsigned(hands->getSlots().size()));
        text += field;
    }
    return text;
}

std::string reportText() {
    if (!s_tally.seen)
        return std::string();
    char text[260];
    // The two flags are cast before they are added: one orange moved gives 1, both give 2.
    std::snprintf(
        text, sizeof(text),
        "abyss: piranha bites %u grants %u; hero knew piranhas %u; oranges pushed %u; hands strikes %u, %s, %s",
        s_tally.bites, s_tally.grants, s_tally.heroKnew,
        unsigned(s_tally.orangeMoved[0]) + unsigned(s_tally.orangeMoved[1]), s_tally.handsStrikes,
        s_tally.handsDead ? "dead" : "alive", s_tally.handsSaved ? "saved" : "unsaved");
    return text;
}

void clear() { s_tally = Tally(); }

} // namespace demoabysspiranhasreport
} // namespace ZOK
