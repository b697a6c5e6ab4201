/*
 * Describes the rescue as text by scanning the world's root scene, and keeps the level's medal
 * updating. Each frame text is built afresh from the live actors and, on the way, records a broken
 * cage and the highest standing count in two file-level values. The closing report reads just
 * those two, so it needs no world and knows only what the frame texts came across.
 */
#include "game/demo/DemoCage.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/collectibles/Bor_AIBrizzleBehavior.h"
#include "game/collectibles/Bor_AICageBehavior.h"
#include "game/collectibles/Bor_AIMedalBehavior.h"
#include "game/collectibles/Bor_CageAIComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

namespace {

// What the frame texts saw (the actors go with their level).
bool s_cageBroken = false;
// The highest count a single frame text found, not a running total.
u32 s_standingSeen = 0;

const Actor* findCage(const Scene* scene) {
    if (!scene)
        return nullptr;
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Actor* actor = scene->getActors()[i];
        if (actor && actor->GetComponent<Bor_CageAIComponent>())
            return actor;
    }
    return nullptr;
}

// Null when the actor is null, has no AI component or is currently in another kind of behaviour,
// so callers test only the result.
template <class B>
const B* behaviorOf(const Actor* actor) {
    const AIComponent* ai = actor ? actor->GetComponent<AIComponent>() : nullptr;
    return ai ? DynamicCast<B>(ai->getCurrentBehavior()) : nullptr;
}

} // namespace

String8 demoCageFrameText(const World* world) {
    const Scene* scene = world ? world->getRootScene() : nullptr;
    const Actor* cageActor = findCage(scene);
    const Bor_CageAIComponent* component = cageActor ? cageActor->GetComponent<Bor_CageAIComponent>() : nullptr;
    const Bor_AICageBehavior* cage =
        component ? DynamicCast<Bor_AICageBehavior>(component->getFixedBehavior()) : nullptr;
    // Past this test the scene and the cage actor are known to be non-null, so the lines below use
    // both unchecked.
    if (!cage)
        return String8("no cage");
    const AnimLightComponent* light = cageActor->GetComponent<AnimLightComponent>();
    u32 down = 0;
    u32 standing = 0;
    for (u32 i = 0; i < scene->getActors().size(); ++i) {
        const Bor_AIBrizzleBehavior* b = behaviorOf<Bor_AIBrizzleBehavior>(scene->getActors()[i]);
        if (!b)
            continue;
        // Residents are taken out first, so one that stands or walks is not counted as down too.
        // Two others in State_Stand and one in some further state give down 2, standing 0.
        if (b->isResident())
            ++standing;
        else if (b->getState() == Bor_AIBrizzleBehavior::State_Stand ||
                 b->getState() == Bor_AIBrizzleBehavior::State_Walk)
            ++down;
    }
    const Bor_GameManager* game = Bor_GameManager::get();
    // The flag is set here and not cleared again, so the report keeps the break.
    if (game && game->getIsCageBroken(const_cast<Actor*>(cageActor)))
        s_cageBroken = true;
    s_standingSeen = standing > s_standingSeen ? standing : s_standingSeen;
    const Actor* medalActor = game ? game->getMedalActor() : nullptr;
    const Bor_AIMedalBehavior* medal = behaviorOf<Bor_AIMedalBehavior>(medalActor);
    // The cage the medal last showed, and the medal's stage (2 once it has
    // answered its sender).
    const Actor* shownFor = medal ? DynamicCast<Actor>(medal->getLastEvent().getSender().getObject()) : nullptr;
    char text[160];
    std::snprintf(text, sizeof(text),
                  "cage %u brizzles %u medal %d stage %u shown for %s  brizzles down %u standing %u  cage alpha %.2f",
                  cage->getLocksLeft(), cage->getReleasedCount(), medal ? i32(medal->getState()) : 0,
                  game ? game->getMedalStage() : 0u, shownFor ? shownFor->getUserFriendly().cStr() : "none", down,
                  standing, light ? light->getAlpha() : 1.f);
    return String8(text);
}

// Does nothing until the manager has a medal that is in a scene; the check on the scene keeps
// repeated calls from setting it again.
void demoCageKeepMedalActive() {
    const Bor_GameManager* game = Bor_GameManager::get();
    Actor* medal = game ? game->getMedalActor() : nullptr;
    Scene* scene = medal ? medal->getScene() : nullptr;
    if (scene && !scene->isAlwaysActiveActor(medal))
        scene->setAlwaysActiveActor(medal, 1);
}

String8 demoCageReportText() {
    char text[96];
    if (s_cageBroken)
        std::snprintf(text, sizeof(text), "cages broken: %s (standing Brizzles %u)", demo::CageName, s_standingSeen);
    else
        std::snprintf(text, sizeof(text), "cages broken: none");
    return String8(text);
}

} // namespace ZOK
