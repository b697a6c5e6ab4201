/*
 * Reads the hero's heart shield, punch gauges and swarm repeller, and writes what shows of them as
 * one line of text. Building that line also advances the shared figures, so it is meant to be
 * called once per frame: a second call would count the heart and the repeller twice. The closing
 * report only prints those figures.
 */
#include "app/demo/DemoDisplaysReport.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/demo/DemoLevel.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {
namespace demodisplaysreport {

namespace {

struct Figures {
    unsigned heartFrames = 0;
    unsigned repellerFrames = 0;
    unsigned shots = 0;
    unsigned vanished = 0;
    // The heart last seen following the hero, and whether its way out was counted.
    ActorRef lastHeart;
    // Goes back to false when another heart is seen, so each heart adds at most one to the
    // vanished count.
    bool lastHeartCounted = false;
};
Figures s_figures;

f32 distance2D(const Actor& a, const Actor& b) {
    const Vec2d d = a.get2DPos() - b.get2DPos();
    return d.norm();
}

// Whether the heart plays its disappearance.
bool vanishing(const Actor& heart) {
    // A heart without the component, a running behavior or its template is not vanishing.
    const AIComponent* mind = heart.GetComponent<AIComponent>();
    const AIBehavior* current = mind ? mind->getCurrentBehavior() : nullptr;
    return current && current->getTemplate() &&
           current->getTemplate()->getName() == StringID(demo::DisplayHeartDisappear);
}

} // namespace

void clear() { s_figures = Figures(); }

// Without a hero or its actor the parts are skipped, but the heart remembered from before is still
// followed and the totals are still written.
std::string frameText(const Bor_PlayerControllerComponent* hero) {
    const Actor* actor = hero ? hero->getActor() : nullptr;
    std::string text = "displays";
    bool any = false;
    char part[64];
    if (hero && actor) {
        if (const Actor* heart = hero->m_heartShield.getHeartActor().getActor()) {
            std::snprintf(part, sizeof(part), " heart d %.2f", double(distance2D(*heart, *actor)));
            text += part;
            any = true;
            ++s_figures.heartFrames;
            if (s_figures.lastHeart != hero->m_heartShield.getHeartActor()) {
                s_figures.lastHeart = hero->m_heartShield.getHeartActor();
                s_figures.lastHeartCounted = false;
            }
        }
        // Both gauges are summed, so 2 particles in one and 1 in the other read "gauge 3". The
        // part shows when either effect plays, even with a count of 0.
        const u32 particles =
            u32(hero->m_superPunchGaugeA.getParticles().size() + hero->m_superPunchGaugeB.getParticles().size());
        if (hero->m_superPunchGaugeA.isFxPlaying() || hero->m_superPunchGaugeB.isFxPlaying()) {
            std::snprintf(part, sizeof(part), " gauge %u", particles);
            text += part;
            any = true;
        }
        if (const Actor* repeller = hero->m_swarmRepeller.getRepellerActor().getActor()) {
            // The depth is the repeller's z minus the hero's, so a negative value means the
            // repeller has the lower z.
            std::snprintf(part, sizeof(part), " repeller d %.2f dz %.3f", double(distance2D(*repeller, *actor)),
                          double(repeller->getPos().z - actor->getPos().z));
            text += part;
            any = true;
            ++s_figures.repellerFrames;
        }
        // The gauges hold running totals, so the sum replaces the old figure; adding it would
        // count old launches again each frame.
        s_figures.shots = hero->m_superPunchGaugeA.getLaunchCount() + hero->m_superPunchGaugeB.getLaunchCount();
    }
    // The heart let go of plays its way out on its own.
    if (const Actor* heart = s_figures.lastHeart.getActor())
        if (!s_figures.lastHeartCounted && vanishing(*heart)) {
            // The behavior runs over several frames, so the flag is set with the count to take
            // only the first.
            ++s_figures.vanished;
            s_figures.lastHeartCounted = true;
        }
    if (!any)
        text += " none";
    std::snprintf(part, sizeof(part), " shots %u vanished %u", s_figures.shots, s_figures.vanished);
    return text + part;
}

std::string reportText() {
    char text[128];
    std::snprintf(text, sizeof(text), "displays: heart shown %u frames, gauge projectiles %u, repeller %u frames",
                  s_figures.heartFrames, s_figures.shots, s_figures.repellerFrames);
    return text;
}

} // namespace demodisplaysreport
} // namespace ZOK
