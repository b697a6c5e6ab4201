/*
 * Watches the road's checkpoints, its last-player trigger and the HUD broadcasts, and prints a
 * line when one of them changes state. The per-frame step compares what the components say now
 * with file-level state kept from earlier frames, so that each change is printed and counted once.
 * That state also feeds the closing report, while the two frame-line texts read the components
 * directly. Nothing here resets the counts, so they cover the whole run.
 */
#include "app/demo/DemoCheckpointsReport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/boot/Singletons.h"
#include "engine/events/EventManager.h"
#include "engine/events/IEventListener.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/demo/DemoLevel.h"
#include "game/doors/Bor_CheckpointComponent.h"
#include "game/doors/Bor_LastPlayerTriggerComponent.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {
namespace democheckpointsreport {

namespace {

// The ranking and the level's end, as the road reached them.
std::string s_ranking;
// Name of the checkpoint whose ranking is kept; written together with the ranking, and read only
// once a presentation was counted.
std::string s_rankedAt;
u32 s_presentations = 0;
u32 s_presentationEnds = 0;
// The end-of-level checkpoints seen reached (each level has its own).
std::vector<const Bor_CheckpointComponent*> s_levelEnds;
u32 s_slotWrites = 0;
// Remembers that the current firing was printed, since the trigger goes on saying it has fired in
// later frames.
bool s_lastPlayerFired = false;
std::string s_lastPlayer = "not reached";
// The checkpoint whose presentation is under way, or null. One pointer serves all the names, so
// the counts rely on one presentation running at a time.
const Bor_CheckpointComponent* s_presenting = nullptr;

// What the HUD is told (nothing draws it yet): each text and element
// broadcast, printed as it comes.
class HudListener : public IEventListener {
public:
    // The listener is registered for two event classes, so the cast tells which one arrived.
    void onEvent(Event* event) override {
        const u32 frame = Singletons::m_this.getFrameCount();
        if (const Bor_EventHUDSetText* set = DynamicCast<Bor_EventHUDSetText>(event))
            std::printf("zok: hud text %s %s at frame %u\n", set->m_itemName.cStr(), set->m_textId.cStr(), frame);
        else if (const Bor_EventHUDDisplayElem* elem = DynamicCast<Bor_EventHUDDisplayElem>(event))
            std::printf("zok: hud element %u %s at frame %u\n", elem->m_elementIndex, elem->m_show ? "shown" : "hidden",
                        frame);
    }
};
HudListener s_hud;
// The manager that already holds the listener, kept so that registration happens once per manager.
EventManager* s_hudEvents = nullptr;

// Called every frame because the manager may not exist yet or may be another one. The stored
// pointer stops a second registration, which would print each broadcast more than once.
void listenToHud() {
    EventManager* events = EventManager::instance();
    if (!events || events == s_hudEvents)
        return;
    s_hudEvents = events;
    events->registerEvent(Bor_EventHUDSetText::GetClassCRCStatic(), &s_hud);
    events->registerEvent(Bor_EventHUDDisplayElem::GetClassCRCStatic(), &s_hud);
}

// Where each ranked player's podium and the player stand.
void printPodiums(const Bor_CheckpointComponent& c) {
    Bor_GameManager* game = Bor_GameManager::get();
    // A ranking entry is a pair of player index and score, already in rank order. With a ranking
    // of "2:30 0:10", k = 0 gives rank 1 for player 2, and k = 1 gives rank 2 for player 0.
    for (u32 k = 0; game && k < u32(c.getRanking().size()); ++k) {
        const u32 index = c.getRanking()[k].first;
        // Podiums are looked up by player index, not by rank, and the index is checked because
        // fewer actors may have been spawned.
        const Actor* podium =
            index < u32(c.getSpawnedActors().size()) ? c.getSpawnedActors()[index].getActor() : nullptr;
        const Actor* player = game->getActivePlayer(index);
        if (!podium || !player)
            continue;
        std::printf("zok: rank %u podium at (%.2f, %.2f), player %u at (%.2f, %.2f)%s\n", k + 1,
                    double(podium->getPos().x), double(podium->getPos().y), index, double(player->getPos().x),
                    double(player->getPos().y), player->isEnabled() ? "" : ", frozen");
    }
}

// The checkpoint's spawn points for players 0, 1, 2 and 5 (past the last
// point: the last one).
void printSpawnPoints(const char* name, const Bor_CheckpointComponent& c) {
    std::string text;
    for (u32 index : {0u, 1u, 2u, 5u}) {
        const Vec2d at = c.getPlayerSpawnPos(index);
        char point[64];
        std::snprintf(point, sizeof point, " p%u (%.2f, %.2f)", index, double(at.x), double(at.y));
        text += point;
    }
    std::printf("zok: %s spawn points%s, %u kept\n", name, text.c_str(), c.getSpawnPoints().size());
}

// Gives null when the world, its root scene, the named actor or the component is absent, so
// callers need a single test.
template <class T>
T* named(const World* world, const char* name) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    Actor* actor = scene ? DynamicCast<Actor>(scene->getPickableFromUserFriendly(String8(name))) : nullptr;
    return actor ? actor->GetComponent<T>() : nullptr;
}

// A sequence path is tested first, so a level-end checkpoint that also has one reads
// "presentation". A checkpoint without a template is "plain".
const char* kindOf(const Bor_CheckpointComponent& c) {
    const Bor_CheckpointComponent_Template* tpl = c.getGameCheckpointTemplate();
    if (tpl && !tpl->m_sequencePath.isEmpty())
        return "presentation";
    return tpl && tpl->m_isLevelEnd ? "level-end" : "plain";
}

// Player and score pairs in the ranking's order, such as "1:30 0:12", or "none" when nobody is
// ranked.
std::string rankingText(const Bor_CheckpointComponent& c) {
    std::string text;
    for (const Bor_CheckpointComponent::RankEntry& entry : c.getRanking()) {
        text += text.empty() ? "" : " ";
        text += std::to_string(entry.first);
        text += ':';
        text += std::to_string(entry.second);
    }
    return text.empty() ? "none" : text;
}

// Every game checkpoint of the road's levels, by name.
const char* const CheckpointNames[] = {"checkpoint_00", "checkpoint_01", demo::RankCheckpointName,
                                       demo::LevelEndCheckpointName, "checkpoint_page_b"};

} // namespace

// Builds two independent parts. The kind comes from the manager's current checkpoint, while the
// rank part comes from looking through the names for a score state other than none, so it shows
// even if that checkpoint is not the current one.
std::string checkpointKindText(const World* world) {
    std::string text;
    const Bor_GameManager* game = Bor_GameManager::get();
    if (Actor* current = game ? const_cast<Bor_GameManager*>(game)->getCurrentCheckpoint() : nullptr)
        if (const Bor_CheckpointComponent* c = current->GetComponent<Bor_CheckpointComponent>())
            text += std::string("  kind ") + kindOf(*c);
    for (const char* name : CheckpointNames)
        if (const Bor_CheckpointComponent* c = named<Bor_CheckpointComponent>(world, name))
            if (c->getScoreState() != Bor_CheckpointComponent::Score_None)
                text += "  rank " + rankingText(*c) + "  score " +
                        Bor_CheckpointComponent::scoreStateName(c->getScoreState()) + " rank " +
                        std::to_string(c->getCurrentRank());
    return text;
}

// The fired test comes first, so the count of entered actors is shown only while the trigger still
// waits.
std::string lastPlayerText(const World* world) {
    const Bor_LastPlayerTriggerComponent* t = named<Bor_LastPlayerTriggerComponent>(world, demo::LastPlayerName);
    if (!t)
        return std::string();
    if (t->hasFired())
        return std::string("lastplayer fired ") + (t->firedByDelay() ? "delay" : "everyone");
    return "lastplayer waiting " + std::to_string(t->getEnteredActors().size()) + " in";
}

// The HUD listener is hooked up first, then the trigger and the checkpoints are compared with the
// stored state.
void afterFrame(const World* world) {
    const u32 frame = Singletons::m_this.getFrameCount();
    listenToHud();
    if (const Bor_LastPlayerTriggerComponent* t = named<Bor_LastPlayerTriggerComponent>(world, demo::LastPlayerName)) {
        // Acts only on the frame where the firing is first seen. When the trigger reads as not
        // fired again, the flag drops so that the next firing is printed, but the text of the last
        // one stays for the report.
        if (t->hasFired() && !s_lastPlayerFired) {
            s_lastPlayerFired = true;
            s_lastPlayer = std::string("fired by ") + (t->firedByDelay() ? "its delay" : "everyone in") + " with " +
                           std::to_string(t->getEnteredActors().size()) + " in";
            std::printf("zok: last-player trigger %s at frame %u\n", s_lastPlayer.c_str(), frame);
        } else if (!t->hasFired()) {
            s_lastPlayerFired = false;
        }
    }
    for (const char* name : CheckpointNames) {
        const Bor_CheckpointComponent* c = named<Bor_CheckpointComponent>(world, name);
        if (!c)
            continue;
        // A start is a score state other than none on a checkpoint not yet stored. Later frames of
        // the same presentation find the pointer equal and do nothing. The ranking is copied here,
        // so the report keeps the one read at the start, and a later presentation replaces it.
        if (c->getScoreState() != Bor_CheckpointComponent::Score_None && s_presenting != c) {
            s_presenting = c;
            ++s_presentations;
            s_ranking = rankingText(*c);
            s_rankedAt = name;
            std::printf("zok: %s presentation starts at frame %u, ranking %s\n", name, frame, s_ranking.c_str());
            printPodiums(*c);
            printSpawnPoints(name, *c);
        } else if (c->getScoreState() == Bor_CheckpointComponent::Score_None && s_presenting == c) {
            // Dropping the pointer lets the same checkpoint count as a new presentation later.
            s_presenting = nullptr;
            ++s_presentationEnds;
            std::printf("zok: %s presentation ends at frame %u\n", name, frame);
        }
        const Bor_CheckpointComponent_Template* tpl = c->getGameCheckpointTemplate();
        // The search keeps a checkpoint from being added again in each later frame while its reach
        // count is above zero. The list's size is the number of level ends in the report.
        if (tpl && tpl->m_isLevelEnd && c->getReachCount() &&
            std::find(s_levelEnds.begin(), s_levelEnds.end(), c) == s_levelEnds.end()) {
            s_levelEnds.push_back(c);
            std::printf("zok: %s ends the level at frame %u\n", name, frame);
        }
    }
}

void countSlotWrite() { ++s_slotWrites; }

// The ranking and its place appear only if a presentation was counted; the level ends, slot writes
// and last player are given either way.
std::string reportText() {
    std::string text = "checkpoints: ";
    text += s_presentations ? "ranking " + s_ranking + " at " + s_rankedAt + ", presentations " +
                                  std::to_string(s_presentations) + " ended " + std::to_string(s_presentationEnds)
                            : "no ranking";
    text += "; level ends " + std::to_string(s_levelEnds.size());
    text += "; slot 0 writes " + std::to_string(s_slotWrites) + "; last player " + s_lastPlayer;
    return text;
}

} // namespace democheckpointsreport
} // namespace ZOK
