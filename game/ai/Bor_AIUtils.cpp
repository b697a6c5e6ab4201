#include "game/ai/Bor_AIUtils.h"

#include "engine/actors/Actor.h"
#include "game/collectibles/Bor_AIScoreGletBehavior.h"
#include "game/collectibles/Bor_ScoreGletAIComponent.h"

namespace ZOK {

namespace {

Actor* scoreGletActor() { return ActorRef(Bor_AIScoreGletBehavior::m_thisObjectRef).getActor(); }

} // namespace

Bor_AIScoreGletBehavior* Bor_AIUtils::fetchScoreGletBehavior() {
    Actor* actor = scoreGletActor();
    const AIComponent* ai = actor ? actor->GetComponent<AIComponent>() : nullptr;
    AIBehavior* current = ai ? ai->getCurrentBehavior() : nullptr;
    return current ? DynamicCast<Bor_AIScoreGletBehavior>(current) : nullptr;
}

Bor_ScoreGletAIComponent* Bor_AIUtils::fetchScoreGletComponent() {
    Actor* actor = scoreGletActor();
    return actor ? actor->GetComponent<Bor_ScoreGletAIComponent>() : nullptr;
}

} // namespace ZOK
