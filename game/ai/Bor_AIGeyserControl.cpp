/*
 * Passes calls on to an actor's geyser component through the base ActorComponent pointer, so
 * callers need not include the concrete class. Each call casts the pointer again, so a component
 * of another class is ignored just as a null one is.
 */
#include "game/ai/Bor_AIGeyserControl.h"

#include "engine/actors/Actor.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"

namespace ZOK {
namespace aigeyser {

ActorComponent* find(const Actor* actor) {
    return actor ? actor->GetComponent<Bor_GeyserPlatformAIComponent>() : nullptr;
}

void open(ActorComponent* geyser) {
    if (Bor_GeyserPlatformAIComponent* g = DynamicCast<Bor_GeyserPlatformAIComponent>(geyser))
        g->open();
}

void close(ActorComponent* geyser) {
    if (Bor_GeyserPlatformAIComponent* g = DynamicCast<Bor_GeyserPlatformAIComponent>(geyser))
        g->close();
}

void setTarget(ActorComponent* geyser, const Vec3d& target) {
    if (Bor_GeyserPlatformAIComponent* g = DynamicCast<Bor_GeyserPlatformAIComponent>(geyser))
        g->setTarget(target);
}

} // namespace aigeyser
} // namespace ZOK
