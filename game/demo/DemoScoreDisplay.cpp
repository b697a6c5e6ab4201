#include "game/demo/DemoScoreDisplay.h"

#include <cstdio>

#include "core/math/AABB.h"
#include "engine/actors/Actor.h"
#include "engine/events/EventManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/collectibles/Bor_CageAIComponent.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/hud/Bor_BrizzleTeethComponent.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

namespace {

// What the demo did and saw (the actors go with their level).
struct ScoreDisplayRun {
    const World* world = nullptr;
    bool shown = false;
    bool hidden = false;
    u32 from[2] = {0, 0};
    u32 to[2] = {0, 0};
    u32 flown = 0;
    u32 lastIcons = 0;
    u32 hold = 0;
};
ScoreDisplayRun s_run;

template <class C>
Actor* findWith(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    if (!scene)
        return nullptr;
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        Actor* actor = scene->getActors()[i];
        if (actor && actor->GetComponent<C>())
            return actor;
    }
    return nullptr;
}

void broadcast(Event* event) {
    if (EventManager* events = EventManager::instance())
        events->broadcastEvent(event);
}

// The counts the world map keeps, set to the current ones.
void recordForWorldMap(Bor_GameManager& game, Bor_PersistentGameData_Universe& universe) {
    universe.m_worldMap.m_lastBrizzleCount = game.getBrizzlesCount();
    universe.m_worldMap.m_lastToothCount = game.getTotalTakenToothCount();
}

bool countedUp(const Bor_BrizzleTeethComponent& display) {
    for (u32 kind = 0; kind < Bor_BrizzleTeethComponent::KindCount; ++kind) {
        const Bor_BrizzleTeethComponent::Counter& c = display.getCounter(Bor_BrizzleTeethComponent::Kind(kind));
        if (c.m_shown != f32(c.m_target))
            return false;
    }
    return true;
}

} // namespace

void demoScoreDisplayUpdate(const World* world) {
    // The rescue's level only: the world map's counters are the game's own.
    if (!findWith<Bor_CageAIComponent>(world))
        return;
    Actor* actor = findWith<Bor_BrizzleTeethComponent>(world);
    Bor_GameManager* game = Bor_GameManager::get();
    Bor_PersistentGameData_Universe* universe = game ? game->getPersistentGameData() : nullptr;
    if (!actor || !universe)
        return;
    if (s_run.world != world) {
        s_run = ScoreDisplayRun();
        s_run.world = world;
    }
    // The level was entered from the world map, which recorded its counts.
    if (universe->m_worldMap.m_lastBrizzleCount == 0xFFFFFFFFu)
        recordForWorldMap(*game, *universe);
    const Bor_BrizzleTeethComponent* display = actor->GetComponent<Bor_BrizzleTeethComponent>();
    if (!s_run.shown) {
        if (game->getBrizzlesCount() <= universe->m_worldMap.m_lastBrizzleCount)
            return;
        // A Brizzle won: the display shows from the cage, as the world map
        // does from the finished level's spot. The counts stay as recorded:
        // the world map after the level shows the gain again, and records it.
        const Actor* cage = findWith<Bor_CageAIComponent>(world);
        Bor_EventShowBrizzleToothScore show;
        show.m_show = 1;
        show.m_position = cage ? cage->getPos() : actor->getPos();
        s_run.from[0] = universe->m_worldMap.m_lastBrizzleCount;
        s_run.from[1] = universe->m_worldMap.m_lastToothCount;
        broadcast(&show);
        s_run.to[0] = game->getBrizzlesCount();
        s_run.to[1] = game->getTotalTakenToothCount();
        s_run.shown = true;
        s_run.lastIcons = u32(display->getIcons().size());
        return;
    }
    const u32 icons = u32(display->getIcons().size());
    if (icons < s_run.lastIcons)
        s_run.flown += s_run.lastIcons - icons;
    s_run.lastIcons = icons;
    if (s_run.hidden || icons != 0 || !countedUp(*display))
        return;
    if (++s_run.hold < demo::ScoreDisplayHoldFrames)
        return;
    // The hide asks for the gain's icons too: with the gain recorded for that
    // moment none is added, and the record goes back for the world map.
    const u32 recorded[2] = {universe->m_worldMap.m_lastBrizzleCount, universe->m_worldMap.m_lastToothCount};
    recordForWorldMap(*game, *universe);
    Bor_EventShowBrizzleToothScore hide;
    broadcast(&hide);
    universe->m_worldMap.m_lastBrizzleCount = recorded[0];
    universe->m_worldMap.m_lastToothCount = recorded[1];
    s_run.hidden = true;
}

String8 demoScoreDisplayFrameText(const World* world) {
    const Actor* actor = findWith<Bor_BrizzleTeethComponent>(world);
    const Bor_BrizzleTeethComponent* display = actor ? actor->GetComponent<Bor_BrizzleTeethComponent>() : nullptr;
    if (!display || display->getAlpha() <= 0.f)
        return String8();
    const Bor_BrizzleTeethComponent::Counter& brizzles = display->getCounter(Bor_BrizzleTeethComponent::Kind_Brizzle);
    const Bor_BrizzleTeethComponent::Counter& teeth = display->getCounter(Bor_BrizzleTeethComponent::Kind_Tooth);
    AABB brizzleBox, teethBox;
    display->computeScoreItemAABB(brizzleBox, teethBox);
    char text[256];
    const int n = std::snprintf(
        text, sizeof(text), "overlay brizzles %.2f/%d teeth %.2f/%d alpha %.2f box %.0f,%.0f-%.0f,%.0f icons %u",
        brizzles.m_shown, brizzles.m_target, teeth.m_shown, teeth.m_target, display->getAlpha(), brizzleBox.getMin().x,
        brizzleBox.getMin().y, brizzleBox.getMax().x, brizzleBox.getMax().y, u32(display->getIcons().size()));
    // The first icon in flight, once launched (they leave one after the other).
    const Vector<Bor_BrizzleTeethComponent::MovingIcon>& icons = display->getIcons();
    if (!icons.empty() && icons[0].m_started && n > 0 && n < int(sizeof(text)))
        std::snprintf(text + n, sizeof(text) - n, " %s %.0f,%.0f size %.0f",
                      icons[0].m_kind == Bor_BrizzleTeethComponent::Kind_Tooth ? "tooth" : "brizzle", icons[0].m_pos.x,
                      icons[0].m_pos.y, icons[0].m_size);
    return String8(text);
}

String8 demoScoreDisplayReportText() {
    char text[128];
    if (s_run.shown)
        std::snprintf(text, sizeof(text), "score display: brizzles %u -> %u, teeth %u -> %u, icons flown %u%s",
                      s_run.from[0], s_run.to[0], s_run.from[1], s_run.to[1], s_run.flown,
                      s_run.hidden ? ", faded out" : "");
    else
        std::snprintf(text, sizeof(text), "score display: not shown");
    return String8(text);
}

} // namespace ZOK
