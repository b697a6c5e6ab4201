#pragma once
// The demo's data-driven creatures (game/demo/DemoAI.h): the walkers' AI
// and extern wait, the frog's and the bouncer's templates and places, and
// the drifter spawner's AI.
#include <vector>

#include "core/types.h"

namespace ZOK {

class AdditionalBehaviorsComponent_Template;
class GenericAIComponent_Template;
class Scene;
class TemplateActorComponent;
class TimedSpawnerComponent_Template;

namespace tools {

// Faction 1, filed in the AI registry, roaming: walking at about 2 units a
// second, turning without an animation before the ground ends, flipped to
// the side it walks to.
GenericAIComponent_Template* walkerRoamingMind();
// The walkers' extern "wait" (idle 2 s), requested by an activating
// trigger: only the zone walker, a child of the zone's trigger, hears one.
AdditionalBehaviorsComponent_Template* walkerWaitBehaviors();
// The spawner's AI on the given clock: its spawn behaviour plays "puff".
TemplateActorComponent* drifterSpawnerMind(TimedSpawnerComponent_Template* clock);
// "frog": a simple AI of health 1 that idles and hops forth and back, the
// game's receive-hit behaviour, and a death of one fade.
std::vector<u8> frogTemplateBytes();
void placeFrog(Scene& level);
// "bouncer" (demo_data --bouncer): a pod on a mover whose AI plays one
// bounce, pushed back up off the ground at each landing, on the level
// end's ground.
std::vector<u8> bouncerTemplateBytes();
void placeBouncer(Scene& level);

} // namespace tools
} // namespace ZOK
