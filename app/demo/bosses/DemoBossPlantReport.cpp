// The plant boss's report (demo_data --boss plant): on the frame line the
// plant boss's current node, its cycle of the cycles it walks there and its
// animation's play rate ("node <name> cycle <c>/<n> rate <r>"), and the
// arena's phase, whether its weak point is shown and the bone it follows
// ("arena phase <p> wp <shown> bone <i>"); in the closing line the nodes
// the boss started, the arena's last phase and the music events broadcast
// once the arena was seen (its one a phase: the boss level plays no other).
#include <cstdio>
#include <string>

#include "app/demo/bosses/DemoBossReportRows.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventManager.h"
#include "engine/events/IEventListener.h"
#include "engine/sound/SoundEvents.h"
#include "game/bosses/Bor_BossPlantAIComponent.h"
#include "game/bosses/Bor_BossPlantArenaAIComponent.h"

namespace ZOK {
namespace demobossesreport {

namespace plant {

struct Tallies {
    bool seen = false;
    u32 nodes = 0;
    i32 arenaPhase = -1;
    u32 music = 0;
};
Tallies s_tallies;

// Counts the music events broadcast through the event manager.
struct MusicLog : IEventListener {
    bool listening = false;
    void onEvent(Event* event) override {
        if (DynamicCast<EventPlayMusic>(event))
            ++s_tallies.music;
    }
};
MusicLog s_music;

void listenForMusic() {
    if (s_music.listening)
        return;
    if (EventManager* events = EventManager::instance()) {
        events->registerEvent(EventPlayMusic::GetClassCRCStatic(), &s_music);
        s_music.listening = true;
    }
}

std::string frameText(const Actor& actor) {
    // Before the arena's start, which plays its first music.
    listenForMusic();
    if (const Bor_BossPlantAIComponent* boss = actor.GetComponent<Bor_BossPlantAIComponent>()) {
        const Actor* node = boss->getCurrentNode().getActor();
        if (!node)
            return std::string();
        s_tallies.seen = true;
        s_tallies.nodes = boss->getNodesStarted();
        f32 rate = 1.f;
        if (const AnimLightComponent* anim = boss->getAnimLightComponent())
            if (anim->getSubAnimsToPlayCount() > 0)
                rate = anim->getSubAnimToPlay(0).m_cursor.getPlayRate();
        char text[96];
        std::snprintf(text, sizeof text, " cycle %u/%u rate %.2f", boss->getCycleCounter(), boss->getCyclesNeeded(),
                      double(rate));
        return std::string("node ") + node->getUserFriendly().cStr() + text;
    }
    if (const Bor_BossPlantArenaAIComponent* arena = actor.GetComponent<Bor_BossPlantArenaAIComponent>()) {
        if (!arena->isStarted())
            return std::string();
        s_tallies.seen = true;
        s_tallies.arenaPhase = arena->getPhase();
        return "arena phase " + std::to_string(arena->getPhase()) + " wp " + std::to_string(arena->isWeakPointShown()) +
               " bone " + std::to_string(arena->getBoneIndex());
    }
    return std::string();
}

std::string closingText() {
    if (!s_tallies.seen)
        return std::string();
    std::string out = "nodes " + std::to_string(s_tallies.nodes);
    if (s_tallies.arenaPhase >= 0)
        out += " arena phases " + std::to_string(s_tallies.arenaPhase) + " music " + std::to_string(s_tallies.music);
    return out;
}

void clear() { s_tallies = Tallies(); }

} // namespace plant

const BossRow& plantRow() {
    static const BossRow row = {"plant", &plant::frameText, &plant::closingText, &plant::clear};
    return row;
}

} // namespace demobossesreport
} // namespace ZOK
