/*
 * Follows the reference held by the angler fish's component to its light, and reports whether that
 * light counts as carried and where it is. Both public functions go through the same two helpers,
 * so they agree on what carried means, and nothing is kept between frames.
 */
#include "app/demo/bestiary/DemoAnglerLightField.h"

#include <cstdio>

#include "engine/actors/Actor.h"
#include "game/enemies/Bor_AnglerFishAIComponent.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {
namespace demoanglerlightfield {

namespace {

const Bor_AnglerFishAIComponent* mindOf(const Actor* angler) {
    return angler ? angler->GetComponent<Bor_AnglerFishAIComponent>() : nullptr;
}

// The light the fish holds, when it is still there and on.
const Actor* lightOf(const Bor_AnglerFishAIComponent& mind) {
    const Actor* light = AIUtils::getActor(mind.getLightRef());
    // A light that is disabled or already asked to be destroyed counts as gone, even though its
    // reference still finds an actor.
    return light && light->isEnabled() && !light->isDestructionRequested() ? light : nullptr;
}

} // namespace

bool carriesLight(const Actor* angler) {
    const Bor_AnglerFishAIComponent* mind = mindOf(angler);
    return mind && lightOf(*mind);
}

std::string frameText(const Actor* angler) {
    const Bor_AnglerFishAIComponent* mind = mindOf(angler);
    if (!mind)
        return std::string();
    const Actor* light = lightOf(*mind);
    const Vec2d at = light ? light->get2DPos() : angler->get2DPos();
    char field[96];
    std::snprintf(field, sizeof(field), "angler light %s at %.2f %.2f", light ? "on" : "off", double(at.x),
                  double(at.y));
    return field;
}

} // namespace demoanglerlightfield
} // namespace ZOK
