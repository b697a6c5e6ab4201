/*
 * Each frameText call reads the game manager and the chrono, timer and results actors, and moves a
 * tally through the attack's stages: chrono ready, started, finished, results listening, back on
 * the world map. Each stage is a flag that is set once and stays set until clear, so its mark is
 * sent and its figure taken only on the first frame that shows it. closingTexts builds its two
 * lines from that tally plus the stored best time, and closingLines then clears the tally.
 */
#include "app/demo/timeattack/DemoTimeAttackReport.h"
#include "app/demo/DemoSectionReport.h"

#include <sdk/wpad/WPADHost.h>

#include <cstdio>
#include <string>

#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "game/Bor_PersistentGameData.h"
#include "game/collectibles/Bor_AIMedalBehavior.h"
#include "game/hud/Bor_ChronoAIComponent.h"
#include "game/hud/Bor_TimeAttackHUDResultsComponent.h"
#include "game/hud/Bor_TimeAttackHUDTimerComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/screens/Bor_GameScreen_Gameplay.h"
#include "game/screens/Bor_GameScreen_WorldMap.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {
namespace demotimeattackreport {

namespace {

struct Tally {
    bool chronoReady = false;
    bool started = false;
    bool finished = false;
    bool listened = false;
    bool worldMap = false;
    u32 readyFrames = 0; // frames the chrono has stood playable in the game
    u32 startFrame = 0;
    f32 finishTime = 0.f;
    u32 medals = 0;
    u32 sequences = 0;
    u32 landings = 0;
    // Remembered from the moment the chrono was ready, because the best time is looked up at the
    // end, when the game may have left the level.
    StringID level;
};
Tally s_tally;

// Gives null when the reference leads to no actor or the actor lacks the component, so the HUD
// parts can be read before they exist.
template <class T>
T* componentOf(ObjectRef ref) {
    Actor* actor = DynamicCast<Actor>(ref.getObject());
    return actor ? actor->GetComponent<T>() : nullptr;
}

// The level's medal's state, 0 with no medal (1 hidden, 2 opening, 3 one
// Brizzle arriving, 4 closing, 5 the next one).
i32 medalState(const Bor_GameManager& game) {
    // Every step may come back null, and each of those cases ends as state 0. A medal actor
    // running some other behavior also gives 0.
    const Actor* actor = game.getMedalActor();
    const AIComponent* ai = actor ? actor->GetComponent<AIComponent>() : nullptr;
    const AIBehavior* current = ai ? ai->getCurrentBehavior() : nullptr;
    const Bor_AIMedalBehavior* medal = current ? DynamicCast<Bor_AIMedalBehavior>(current) : nullptr;
    return medal ? i32(medal->getState()) : 0;
}

bool enabled(ObjectRef ref) {
    const Actor* actor = DynamicCast<Actor>(ref.getObject());
    return actor && actor->isEnabled();
}

} // namespace

std::string frameText() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return "";
    Tally& t = s_tally;
    // Copied ahead of all the returns below, so the start sequence's counts are kept up to date
    // even in frames that print nothing.
    t.sequences = game->m_seqStartTimeAttack.m_startCount;
    t.landings = game->m_seqStartTimeAttack.m_landedCount;
    const Bor_ChronoAIComponent* chrono = componentOf<Bor_ChronoAIComponent>(game->getChronoActor());
    const Bor_TimeAttackHUDTimerComponent* timer =
        componentOf<Bor_TimeAttackHUDTimerComponent>(game->getTimeAttackHudTimerActor());
    const Bor_TimeAttackHUDResultsComponent* results =
        componentOf<Bor_TimeAttackHUDResultsComponent>(game->getTimeAttackHudResultsActor());
    // Back on the world map after the results listened: confirm took it there.
    if (t.listened && !t.worldMap && DynamicCast<Bor_GameScreen_WorldMap>(game->getCurrentGameScreen()))
        t.worldMap = true;
    if (!chrono)
        return "";
    // The chrono can be played once the level has been completed (on a
    // first visit it and the results are enabled for the frames of the
    // map's load, before the load disables them).
    const bool completed = game->isLevelCompletedOnce(game->getCurrentLevelTag());
    const bool playable = completed && enabled(game->getChronoActor());
    const bool resultsOn = completed && results && enabled(game->getTimeAttackHudResultsActor());
    // One of the three is enough to keep the line: a chrono to play, a running attack or results
    // on show.
    if (!playable && !game->m_timeAttackActive && !resultsOn)
        return "";
    // Ready once it has stood half a second in the running level.
    const bool inGame = DynamicCast<Bor_GameScreen_Gameplay>(game->getCurrentGameScreen()) != nullptr;
    // Another screen over a playable chrono sets the count back to 0, so 29 frames, one on another
    // screen and 29 more do not make it ready; the mark needs 30 in a row there.
    t.readyFrames = playable && inGame ? t.readyFrames + 1 : 0;
    if (t.readyFrames >= 30 && !t.chronoReady) {
        t.chronoReady = true;
        t.level = game->getCurrentLevelTag();
        WPADHostMark("ta chrono ready");
    }
    if (game->m_timeAttackActive && !t.started) {
        t.started = true;
        t.startFrame = Singletons::m_this.getFrameCount();
        WPADHostMark("ta started");
    }
    if (game->m_timeAttackFinished && !t.finished) {
        t.finished = true;
        // Taken on the first finished frame only, so later changes of the clock do not alter the
        // reported time.
        t.finishTime = game->m_timeAttackTime;
    }
    if (resultsOn) {
        // Read only while the results are shown, so the last number seen there survives after they
        // are hidden.
        t.medals = results->getMedalsShown();
        if (results->isListening() && !t.listened) {
            t.listened = true;
            WPADHostMark("ta results listening");
        }
    }
    char text[160];
    std::snprintf(text, sizeof(text), "  ta chrono %d clock %.2f targets %d/%d results step %d medal %d",
                  chrono->getState(), double(game->m_timeAttackTime), timer ? timer->getTargetOk0() : 0,
                  timer ? timer->getTargetOk1() : 0, resultsOn ? results->getStep() : -1, medalState(*game));
    return text;
}

void closingTexts(std::string& report, std::string& sequence) {
    const Tally& t = s_tally;
    // Both strings are left as they were when no start was seen; closingLines passes them in empty
    // and takes that as nothing to report.
    if (!t.started)
        return;
    std::string best = "none";
    if (Bor_GameManager* game = Bor_GameManager::get()) {
        const u32 stored = game->getLevelBestTime(t.level);
        // NoTime marks a level without a stored time and must not be printed as seconds, so the
        // text stays "none".
        if (stored != Bor_PersistentGameData_Level::NoTime)
            best = std::to_string(stored) + " s";
    }
    char finish[32] = "none";
    if (t.finished)
        std::snprintf(finish, sizeof(finish), "%.2f", double(t.finishTime));
    char text[200];
    std::snprintf(text, sizeof(text),
                  "time attack: started at frame %u, finished at %s s, best %s stored, medals %u, confirm -> %s",
                  t.startFrame, finish, best.c_str(), t.medals, t.worldMap ? "WorldMap" : "none");
    report = text;
    std::snprintf(text, sizeof(text), "time attack: start sequence %u, landed %u", t.sequences, t.landings);
    sequence = text;
}

void clear() { s_tally = Tally(); }

void frameFields(const demosections::Output& out) { *out.line += frameText(); }

void closingLines(const demosections::Output& out) {
    std::string report, sequence;
    closingTexts(report, sequence);
    // Testing the report alone is enough, since closingTexts fills both strings or neither.
    if (!report.empty()) {
        out.lines->push_back(report);
        out.lines->push_back(sequence);
    }
    clear();
}

} // namespace demotimeattackreport
} // namespace ZOK
