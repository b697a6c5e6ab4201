#pragma once
// Writes the second level's stargate: the ground past its first stretch
// (x 20 to 36, where the level's exit now stands), a player box whose
// trigger tells the stargate manager when the hero crosses it, the manager,
// and the two lamps linked to it for its first sequence (link tag of the
// sequence index, 1), dark until the sequence lights their sparks.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demostargate {

constexpr const char* ManagerName = "stargate_manager";
constexpr const char* TriggerName = "stargate_trigger";
constexpr const char* LampNames[2] = {"stargate_lamp_1", "stargate_lamp_2"};
constexpr const char* ManagerTemplatePath = "world/demo/actors/stargate_manager.act";
constexpr const char* TriggerTemplatePath = "world/demo/actors/stargate_trigger.act";
constexpr const char* LampTemplatePath = "world/demo/actors/stargate_lamp.act";
// The ground's stretch past the level's first, and where the pieces stand.
constexpr f32 GroundFromX = 20.f;
constexpr f32 GroundToX = 36.f;
constexpr f32 TriggerX = 23.f;
constexpr f32 ManagerX = 24.f;
constexpr f32 LampX[2] = {25.5f, 28.f};
constexpr f32 LampY = 2.5f;
// The second level's exit, past the lamps.
constexpr f32 ExitX = 31.f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The manager's, the trigger's and the lamp's templates, for the start-up
// bundle.
std::vector<File> files();
// The ground's stretch and the pieces, on the second level; the templates'
// paths among its dependencies.
void placeActors(Scene& level);

} // namespace demostargate
} // namespace ZOK
