/*
 * Follows the state of up to four flyers from call to call and counts the changes into bubbles,
 * revivals and hits. noteFlyer has to run for the flyers before frameText in the same frame,
 * because it writes the fields that frameText takes and empties. reportText returns pieces that
 * begin with "; ", meant to follow text the caller already has, and does not reset anything, so
 * clear is a separate call.
 */
#include "app/demo/shooter/DemoShooterBubbleReport.h"

#include <cstdio>

#include "app/demo/DemoReportWorld.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIBasicBulletAction.h"
#include "game/ai/Bor_AIShooterProjectileAction.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {
namespace demoshooterbubblereport {

namespace {

using ShooterCtl = Bor_ShooterControllerComponent;
constexpr unsigned MaxSlots = 4;

struct Slot {
    bool seen = false;
    // Means something only once seen is true.
    unsigned lastState = 0;
    unsigned bubbles = 0; // STATE_BUBBLE entered
    unsigned revived = 0; // a bubble's flight back ended alive
};
struct Tally {
    Slot slots[MaxSlots];
    unsigned hits = 0; // STATE_HIT entered, any flyer
    std::string frame; // this frame's bubble and immunity fields
};
Tally s_tally;

bool isBubbleState(unsigned id) { return id == ShooterCtl::STATE_BUBBLE || id == ShooterCtl::STATE_BUBBLE_EXIT; }

// The actor's bullet in flight, if its AI flies one now.
bool fliesBullet(const Actor* actor) {
    const AIComponent* ai = actor->GetComponent<AIComponent>();
    const AIBehavior* behavior = ai ? ai->getCurrentBehavior() : nullptr;
    const AIAction* action = behavior ? behavior->getCurrentAction() : nullptr;
    if (!action)
        return false;
    // The first matching kind decides: a projectile action whose bullet is finished answers false
    // without a look at the other kind.
    if (const auto* projectile = DynamicCast<Bor_AIShooterProjectileAction>(const_cast<AIAction*>(action)))
        return !projectile->getBullet().isFinished();
    if (const auto* shot = DynamicCast<Bor_AIBasicBulletAction>(const_cast<AIAction*>(action)))
        return !shot->getBullet().isFinished();
    return false;
}

} // namespace

void noteFlyer(unsigned slot, const ShooterCtl& flyer) {
    if (slot >= MaxSlots)
        return;
    Slot& s = s_tally.slots[slot];
    const unsigned id = flyer.getStateId();
    // Only a change of state counts, so a long stay in a bubble adds 1, and the first sighting
    // merely records the state. STATE_BUBBLE, STATE_BUBBLE_EXIT, then another living state gives
    // bubbles 1, revived 1; if STATE_HIT follows the exit, it is counted as a hit and not as a
    // revival.
    if (s.seen && id != s.lastState) {
        if (id == ShooterCtl::STATE_BUBBLE)
            ++s.bubbles;
        else if (id == ShooterCtl::STATE_HIT)
            ++s_tally.hits;
        else if (s.lastState == ShooterCtl::STATE_BUBBLE_EXIT && !isBubbleState(id) && !flyer.isDead())
            ++s.revived;
    }
    s.seen = true;
    // Has to come after the comparison above, which needs the state of the previous call.
    s.lastState = id;
    char text[96];
    if (isBubbleState(id)) {
        std::snprintf(text, sizeof(text), "  bubble p%u %s", slot,
                      id == ShooterCtl::STATE_BUBBLE ? "STATE_BUBBLE" : "STATE_BUBBLE_EXIT");
        s_tally.frame += text;
    }
    if (flyer.getImmunityTime() > 0.f) {
        std::snprintf(text, sizeof(text), "  immune p%u %.2f", slot, flyer.getImmunityTime());
        s_tally.frame += text;
    }
}

std::string frameText(const World* map) {
    std::string out;
    // The swap takes the fields and leaves the tally's string empty, so they are not printed again
    // next frame.
    out.swap(s_tally.frame);
    unsigned bullets = 0;
    demoreport::forEachActor(map, [&](const Actor* actor) {
        if (actor->isEnabled() && fliesBullet(actor))
            ++bullets;
    });
    char text[32];
    std::snprintf(text, sizeof(text), "  bullets %u", bullets);
    return out + text;
}

std::string reportText() {
    std::string out;
    char text[64];
    for (unsigned i = 0; i < MaxSlots; ++i) {
        const Slot& s = s_tally.slots[i];
        if (s.bubbles == 0)
            continue;
        std::snprintf(text, sizeof(text), "; p%u bubble %u revived %u", i, s.bubbles, s.revived);
        out += text;
    }
    // Added even at 0, unlike the player parts, so the result is never empty.
    std::snprintf(text, sizeof(text), "; hits taken %u", s_tally.hits);
    return out + text;
}

void clear() { s_tally = Tally(); }

} // namespace demoshooterbubblereport
} // namespace ZOK
