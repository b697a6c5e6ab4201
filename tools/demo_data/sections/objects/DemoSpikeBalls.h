#pragma once
// Writes the spiked hazards and the drum of demo_data --objects, around the
// string frieze: a spiky ball on a pole that a trigger the hero walks
// through switches from its small circle to its large one; a wave ball on a
// string-wave generator of its own (a standing spikes wave, free of the
// metronome) hanging above the fader, switched on by a trigger the hero
// passes before it and off by a second one past it, so that it swells red
// above him, stays dangerous while he stands below and shrinks once he
// walks on; and a drum skin on the glide's landing (a frieze whose game
// material has a drum value, drawn by the drum plugin), a hair above the
// landing's flat and the foot of its slope, that the hero lands on at the
// end of his glide.
#include <vector>

#include "core/types.h"

namespace ZOK {

class FriseConfig;
class Scene;

namespace demospikeballs {

constexpr const char* SpikyBallTemplatePath = "world/demo/actors/spiky_ball.act";
constexpr const char* SpikyTriggerTemplatePath = "world/demo/actors/spiky_trigger.act";
constexpr const char* PoleTemplatePath = "world/demo/actors/spiky_pole.act";
constexpr const char* WaveBallTemplatePath = "world/demo/actors/wave_ball.act";
constexpr const char* WaveBallOnTemplatePath = "world/demo/actors/wave_ball_on.act";
constexpr const char* WaveBallOffTemplatePath = "world/demo/actors/wave_ball_off.act";
constexpr const char* DrumFriezeConfigPath = "world/demo/friezes/drum.fcg";
constexpr const char* DrumMaterialPath = "world/demo/materials/drum.gmt";
constexpr const char* SpikyBallName = "spiky_ball";
constexpr const char* WaveBallName = "wave_ball";
constexpr const char* DrumName = "drum_skin";

struct File {
    const char* path;
    std::vector<u8> bytes;
};
// The templates of the spiky ball, its pole and trigger, the wave ball's
// generator and its two triggers (the startup bundle's).
std::vector<File> files();
// The drum's frieze configuration (the ground's look, the drum plugin) and
// its game material (the level bundle's).
std::vector<File> levelFiles(const FriseConfig& ground);
void placeActors(Scene& level);
std::vector<const char*> dependencyPaths();

} // namespace demospikeballs
} // namespace ZOK
