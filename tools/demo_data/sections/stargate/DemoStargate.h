#pragma once
// Writes the second level's stargate: the ground past its first stretch
// (x 20 to 36, where the level's exit now stands), a player box whose
// trigger tells the stargate manager when the hero crosses it, the manager,
// and the two lamps linked to it for its first sequence (link tag of the
// sequence index, 1), dark until the sequence lights their sparks.
#include <vector>

#include "core/types.h"

namespace ZOK {

class AnimationDependenciesMap;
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
constexpr f32 GroundY = -1.f;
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

// The star gate's chain: a plain node (the leg to it at 1.5 times its
// time) and a teleport node (a fade of 0.4 s, the next leg faded in after
// 0.2 s).
constexpr const char* NodeTemplatePath = "world/demo/actors/stargate_node.act";
constexpr const char* TeleportNodeTemplatePath = "world/demo/actors/stargate_teleport_node.act";
std::vector<File> nodeFiles();

// The star gate of demo_data --stargate, between the lamps: a post on a
// base and a mast on the post, its animation's polyline outlining the
// teleport area (the base's ends and the mast's tip, clockwise) and a bone
// from the mast's tip giving the gathering spot. The player box before it arms it as the
// hero walks by; armed, the gate sends the first player in its area to the
// spot at GateSpeed, and the flight goes by a node up and back, a teleport
// node high on the left whose linked node stands past the ground's end (a
// prefetch actor linked beside it loads that area), and down to the level's
// exit, where the players land.
constexpr const char* GateName = "stargate_gate";
constexpr const char* GateTemplatePath = "world/demo/actors/stargate_gate.act";
constexpr const char* ArmName = "stargate_arm";
constexpr const char* ArmTemplatePath = "world/demo/actors/stargate_arm.act";
constexpr const char* GateSkeletonPath = "world/demo/anim/stargate_gate.skl";
constexpr const char* GateSkeletonFile = "stargate_gate.skl";
constexpr const char* GateTrackPath = "world/demo/anim/stargate_gate_stand.anm";
constexpr const char* GateTrackFile = "stargate_gate_stand.anm";
constexpr const char* AreaPolyline = "gate_area";
constexpr const char* StartBone = "spot";
constexpr const char* PrefetchTemplatePath = "world/demo/actors/stargate_prefetch.act";
// The trail of sparks bound to a hero in flight (the hero template's
// star-gate actor).
constexpr const char* TrailTemplatePath = "world/demo/actors/stargate_trail.act";
constexpr const char* NodeNames[3] = {"stargate_node_1", "stargate_teleport", "stargate_node_2"};
constexpr const char* PrefetchName = "stargate_prefetch";
constexpr f32 GateX = 26.5f;
constexpr f32 GateY = 2.5f;
constexpr f32 GateSpeed = 12.f;
// The gate stands on the ground (GroundY), its post up to the gathering
// spot at GateY. The base's half-width (the area's at the ground), and the
// arming box's place, before the area.
constexpr f32 GateHalfWidth = 0.5f;
constexpr f32 ArmX = 24.5f;
constexpr f32 NodeX[3] = {24.f, 18.f, 38.f};
constexpr f32 NodeY[3] = {7.f, 8.f, 8.f};
// The gate's, its arming box's, the nodes', the prefetch actor's and the
// trail's templates, and the gate's skeleton and track.
std::vector<File> gateFiles();
// The gate's track's dependencies (its skeleton, the walker's bank).
void addDependencies(AnimationDependenciesMap& map);
// The gate, its arming box, its chain and the prefetch actor on the second
// level, the chain ending at the level's exit (named exitName).
void placeGate(Scene& level, const char* exitName);
// The ground's stretch and the pieces, on the second level; the templates'
// paths among its dependencies.
void placeActors(Scene& level);

} // namespace demostargate
} // namespace ZOK
