/*
 * Collects what the screen overlays did during a run and formats it as text. demoOverlaysUpdate
 * compares the counters and the announcer with the values kept from its previous call and adds the
 * differences to s_overlays. The level title function also writes there, so a title reaches the
 * report if that function was called while the title stood on screen. The unlock and load
 * notification texts are read from the live actors and store nothing.
 */
#include "game/demo/DemoOverlays.h"

#include <cstdio>

#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/world/World.h"
#include "game/collectibles/Bor_CageAIComponent.h"
#include "game/hud/Bor_BrizzleTeethComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/screens/Bor_GameScreen_WorldMapLoading.h"
#include "game/worldmap/Bor_WMContentUnlockComponent.h"
#include "gameplay/ui/InGameTextComponent.h"

namespace ZOK {

namespace {

// One record for the whole run: nothing resets it, so the totals carry over from map to map.
struct OverlaysRun {
    // The world map's counters.
    bool shown = false;
    // Index 0 is brizzles, index 1 teeth. The first pair is frozen when the counters first show,
    // the second follows the latest targets.
    int from[2] = {0, 0};
    int to[2] = {0, 0};
    unsigned flown = 0;
    unsigned lastIcons = 0;
    // The announcer.
    unsigned sentences = 0;
    unsigned paged = 0;
    bool talking = false;
    bool silent = false;
    // NoStage while nobody talks, so that the first sentence of a talk differs from it and is
    // counted.
    unsigned lastStage = Bor_WMContentUnlockComponent::NoStage;
    unsigned lastIndex = 0;
    // The titles shown, in order.
    std::string titles;
    std::string lastTitle;
};
OverlaysRun s_overlays;

// The first match in the root scene's actor order, or null; empty slots in the actor list are
// skipped.
template <class C>
C* componentIn(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene)
        return nullptr;
    for (u32 i = 0; i < scene->getActors().size(); ++i)
        if (Actor* actor = scene->getActors()[i])
            if (C* c = actor->GetComponent<C>())
                return c;
    return nullptr;
}

std::string textOf(const LocalisationId& id) {
    const LocalisationManager* loc = LocalisationManager::instance();
    if (!loc || !id.isValid())
        return std::string();
    // The temporary String8 ends with this statement, so its characters have to be copied into the
    // returned string here.
    return std::string(String8(loc->getText(id).cStr()).cStr());
}

const Bor_WMContentUnlockComponent* announcer() {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Actor* actor = game ? DynamicCast<Actor>(game->m_contentUnlockActor.getObject()) : nullptr;
    return actor ? actor->GetComponent<Bor_WMContentUnlockComponent>() : nullptr;
}

} // namespace

void demoOverlaysUpdate(const World* currentMap) {
    // The rescue's level plays its own counters (game/demo/DemoScoreDisplay.h).
    const Bor_BrizzleTeethComponent* display =
        componentIn<Bor_CageAIComponent>(currentMap) ? nullptr : componentIn<Bor_BrizzleTeethComponent>(currentMap);
    if (display) {
        const unsigned icons = unsigned(display->getIcons().size());
        const int brizzles = display->getCounter(Bor_BrizzleTeethComponent::Kind_Brizzle).m_target;
        const int teeth = display->getCounter(Bor_BrizzleTeethComponent::Kind_Tooth).m_target;
        // The starting values are taken on the first update that finds the display shown; what it
        // counted before that is not part of the report.
        if (!s_overlays.shown && display->isShown()) {
            s_overlays.shown = true;
            s_overlays.from[0] = brizzles;
            s_overlays.from[1] = teeth;
            s_overlays.lastIcons = icons;
        }
        if (s_overlays.shown) {
            // A falling icon count means icons have flown: 3 then 1 adds 2. A rise, say 1 to 4,
            // just moves the baseline, and icons that come and go between two updates are not
            // seen.
            if (icons < s_overlays.lastIcons)
                s_overlays.flown += s_overlays.lastIcons - icons;
            s_overlays.lastIcons = icons;
            s_overlays.to[0] = brizzles;
            s_overlays.to[1] = teeth;
        }
    }
    if (const Bor_WMContentUnlockComponent* a = announcer()) {
        const bool talking =
            a->isStarted() && !a->isFinished() && a->getStage() < Bor_WMContentUnlockComponent::StageCount;
        // Stage and index together identify a sentence, since the index counts within its stage.
        const bool next = talking && (a->getStage() != s_overlays.lastStage || a->getIndex() != s_overlays.lastIndex);
        // A sentence paged away: the next one shows, or the panel falls silent.
        if (s_overlays.talking && (next || !talking))
            ++s_overlays.paged;
        // Traced for two sentences: the first makes sentences 1; moving to the second makes paged
        // 1 and sentences 2; the end of the talk makes paged 2.
        if (next || (talking && !s_overlays.talking))
            ++s_overlays.sentences;
        // Judged at the moment the talk stops: it counts as silent if the announcer has finished,
        // not if it stopped for another reason. A later talk overwrites the result.
        if (s_overlays.talking && !talking)
            s_overlays.silent = a->isFinished();
        if (talking) {
            s_overlays.lastStage = a->getStage();
            s_overlays.lastIndex = a->getIndex();
        } else {
            // Forgetting the sentence lets a later talk that starts at the same stage and index
            // count as new.
            s_overlays.lastStage = Bor_WMContentUnlockComponent::NoStage;
        }
        s_overlays.talking = talking;
    }
}

std::string demoUnlockFrameText() {
    const Bor_WMContentUnlockComponent* a = announcer();
    if (!a || !a->isStarted() || a->isFinished() || a->getStage() >= Bor_WMContentUnlockComponent::StageCount)
        return std::string();
    char text[160];
    // At most 159 characters are kept; a longer line is cut at its end.
    std::snprintf(text, sizeof(text), "unlock %u %u \"%s\"%s", a->getStage(), a->getIndex(),
                  textOf(a->getCurrentSentence()).c_str(), a->isWaiting() ? " leaving" : "");
    return text;
}

std::string demoLevelTitleFrameText() {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game || !DynamicCast<Bor_GameScreen_WorldMapLoading>(game->getCurrentGameScreen()))
        return std::string();
    const Actor* actor = game->getLoadingTitleActor().getActor();
    const InGameTextComponent* text = actor ? actor->GetComponent<InGameTextComponent>() : nullptr;
    if (!text || !text->getAppear() || !text->getLineId().isValid())
        return std::string();
    const std::string title = textOf(text->getLineId());
    // This runs for as long as the title shows, so a title is listed when it differs from the last
    // one, not per frame. Titles A, B, A give three entries.
    if (title != s_overlays.lastTitle) {
        s_overlays.lastTitle = title;
        s_overlays.titles += (s_overlays.titles.empty() ? "\"" : ", \"") + title + "\"";
    }
    return "title \"" + title + "\"";
}

std::string demoLoadNotificationFrameText() {
    const Bor_GameManager* game = Bor_GameManager::get();
    const Actor* actor = game ? DynamicCast<Actor>(game->m_loadNotificationActor.getObject()) : nullptr;
    // A disabled notification actor counts as not on screen, even though it still exists.
    if (!actor || !actor->isEnabled())
        return std::string();
    char text[96];
    std::snprintf(text, sizeof(text), "loadnote %.0f,%.0f scale %.2f,%.2f", double(actor->get2DPos().x),
                  double(actor->get2DPos().y), double(actor->getScale().x), double(actor->getScale().y));
    return text;
}

std::string demoOverlaysReportText() {
    char text[320];
    const std::string titles = s_overlays.titles.empty() ? std::string("none") : s_overlays.titles;
    // The unlock figures are printed together with the counters; if the counters were not shown,
    // the line carries the titles alone.
    if (s_overlays.shown)
        std::snprintf(text, sizeof(text),
                      "world-map overlays: brizzles %d -> %d, teeth %d -> %d, icons flown %u; unlock sentences %u, "
                      "paged %u%s; titles %s",
                      s_overlays.from[0], s_overlays.to[0], s_overlays.from[1], s_overlays.to[1], s_overlays.flown,
                      s_overlays.sentences, s_overlays.paged, s_overlays.silent ? ", silent" : "", titles.c_str());
    else
        std::snprintf(text, sizeof(text), "world-map overlays: counters not shown; titles %s", titles.c_str());
    return text;
}

} // namespace ZOK
