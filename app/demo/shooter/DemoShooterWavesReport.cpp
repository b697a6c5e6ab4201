/*
 * Watches the map's shooter spawners, prints how many of each wave are alive and remembers how
 * each wave ended. frameText updates the tallies as it prints, reportText turns them into a piece
 * of text that starts with a separator, ready to follow other text, and clear empties them for the
 * next run.
 */
#include "app/demo/shooter/DemoShooterWavesReport.h"

#include <cstdio>

#include "app/demo/DemoReportWorld.h"
#include "engine/actors/Actor.h"
#include "game/shooter/Bor_ShooterSpawnerComponent.h"

namespace ZOK {
namespace demoshooterwavesreport {

namespace {

constexpr unsigned MaxWaves = 8;

struct WaveTally {
    std::string name;
    // Points at string literals only, so it needs no ownership.
    const char* outcome = "running";
    unsigned rewards = 0; // reward actors out the frame it was won
};
WaveTally s_waves[MaxWaves];
unsigned s_count = 0;

WaveTally* tallyOf(const char* name) {
    for (unsigned i = 0; i < s_count; ++i)
        if (s_waves[i].name == name)
            return &s_waves[i];
    // Past eight waves there is no tally, though the frame line still shows the wave.
    if (s_count == MaxWaves)
        return nullptr;
    s_waves[s_count].name = name;
    return &s_waves[s_count++];
}

} // namespace

std::string frameText(const World* map) {
    std::string out;
    demoreport::forEachActor(map, [&](const Actor* actor) {
        Bor_ShooterSpawnerComponent* wave = actor->GetComponent<Bor_ShooterSpawnerComponent>();
        if (!wave)
            return;
        const auto& spawned = wave->getSpawned();
        unsigned alive = 0;
        // A record counts as alive only if it is not marked dead and its actor still resolves.
        for (const auto& record : spawned)
            alive += record.m_dead || !record.m_spawnee.getActor() ? 0u : 1u;
        const char* outcome = "running";
        // Both endings need something spawned, so a wave that has not begun stays `running`.
        if (wave->isAllDead() && !spawned.empty())
            outcome = "won";
        else if (!wave->isTracking() && !spawned.empty() && wave->getSpawner().isFinished())
            outcome = "lost";
        WaveTally* tally = tallyOf(actor->getUserFriendly().cStr());
        // `running` is the only outcome that starts with r, so this passes once, on the first
        // ending seen. The rewards are counted at that moment, and a later change shows on the
        // frame line only.
        if (tally && tally->outcome[0] == 'r' && outcome[0] != 'r') {
            tally->outcome = outcome;
            tally->rewards = unsigned(wave->getRewardActors().size());
        }
        char text[160];
        std::snprintf(text, sizeof(text), "  wave %s alive %u/%u %s", actor->getUserFriendly().cStr(), alive,
                      unsigned(spawned.size()), outcome);
        out += text;
    });
    return out;
}

std::string reportText() {
    std::string out;
    for (unsigned i = 0; i < s_count; ++i) {
        char text[160];
        std::snprintf(text, sizeof(text), "; %s %s, rewards %u", s_waves[i].name.c_str(), s_waves[i].outcome,
                      s_waves[i].rewards);
        out += text;
    }
    return out;
}

void clear() {
    for (WaveTally& t : s_waves)
        t = WaveTally();
    s_count = 0;
}

} // namespace demoshooterwavesreport
} // namespace ZOK
