#pragma once
// The demo's stones (demo_data --stones), on demo_level_2: past the pit,
// where the main road's dance spot is, a dance stone linked to the eye of
// a dance door a few steps on, whose wall closes the road until the dance
// has been danced; its countdown over the stone. Before the level's exit,
// two activation stones, each linked to its visual (the beam over it),
// both visuals bound to an activation trigger above them, which opens the
// gate before the exit once both stones have been held their second.
// Player 1 joins a step left of the first activation stone.

namespace ZOK {
namespace demo {

constexpr const char* DanceStoneName = "dance_stone";
constexpr const char* DanceDoorName = "dance_door";
constexpr const char* DanceEyeName = "dance_eye";
constexpr const char* DanceCountdownName = "dance_countdown";
constexpr const char* DanceStoneTemplatePath = "world/demo/actors/dance_stone.act";
constexpr const char* DanceDoorTemplatePath = "world/demo/actors/dance_door.act";
constexpr const char* DanceEyeTemplatePath = "world/demo/actors/dance_eye.act";
constexpr const char* DanceCountdownTemplatePath = "world/demo/actors/dance_countdown.act";
// The stone where the dance spot is (x -6 on the ground past the pit, its
// top y -1); the door 3 high at x -3.5 on the level's ground; its eye
// over it, and the countdown over the stone.
constexpr float DanceStoneX = -6.f;
constexpr float DanceStoneY = -0.5f;
constexpr float DanceDoorX = -3.5f;
constexpr float DanceDoorY = 0.5f;
constexpr float DanceDoorHalfWidth = 0.25f;
constexpr float DanceDoorHalfHeight = 1.5f;
constexpr float DanceEyeOffsetY = 2.f;
constexpr float DanceCountdownY = 2.f;
// The dance: two windows hit in a row, after a warm-up of 3 s, for 4 s.
constexpr unsigned DanceGoal = 2;
constexpr float DanceWarmup = 3.f;
constexpr float DanceDuration = 4.f;
// The door's second stone, past the door (farther from it than the first,
// so that the door sends a dancer there first), with its eye over the
// door above the first; dance_friend_01 stands on it from the start and
// dances there beside the hero.
constexpr const char* DanceStone2Name = "dance_stone_2";
constexpr const char* DanceEye2Name = "dance_eye_2";
constexpr const char* DanceFriendName = "dance_friend_01";
constexpr const char* DanceStone2TemplatePath = "world/demo/actors/dance_stone_2.act";
constexpr const char* DanceFriendTemplatePath = "world/demo/actors/dance_friend.act";
constexpr float DanceStone2X = -0.4f;
constexpr float DanceEye2OffsetY = 2.7f;

constexpr const char* ActivationTriggerName = "stones_trigger";
constexpr const char* ActivationStoneNames[2] = {"stone_a", "stone_b"};
constexpr const char* ActivationVisualNames[2] = {"stone_beam_a", "stone_beam_b"};
constexpr const char* ActivationGateName = "stones_gate";
constexpr const char* ActivationSpotName = "stones_spot";
constexpr const char* ActivationTriggerTemplatePath = "world/demo/actors/stones_trigger.act";
constexpr const char* ActivationStoneTemplatePath = "world/demo/actors/stone.act";
constexpr const char* ActivationVisualTemplatePath = "world/demo/actors/stone_beam.act";
constexpr const char* ActivationGateTemplatePath = "world/demo/actors/stones_gate.act";
constexpr const char* ActivationSpotTemplatePath = "world/demo/actors/stones_spot.act";
// On the stargate's ground (top y -1), between its lamps and the exit (x
// 31): the stones at x 26.5 and 28.8, the gate at x 29.6 (the hero walking
// into it stands on the second stone), the visuals 4 over the stones and
// the trigger between them, 1 s to hold.
constexpr float ActivationStoneX[2] = {26.5f, 28.8f};
constexpr float ActivationStoneY = -0.5f;
constexpr float ActivationVisualY = 3.5f;
constexpr float ActivationTriggerX = 27.6f;
constexpr float ActivationTriggerY = 3.f;
constexpr float ActivationGateX = 29.6f;
constexpr float ActivationGateY = 0.5f;
constexpr float ActivationDuration = 1.f;
// Player 1 joins at x 25 once the hero passes x 18 (blown out of the
// pipe), and steps right onto the first stone before the hero gets there.
constexpr float ActivationSpotX = 25.f;
constexpr float ActivationJoinX = 18.f;

} // namespace demo
} // namespace ZOK
