#pragma once
// The demo's switches (demo_data --switches), on a road of their own at
// the first level's start: a pressure plate (a push button pressed by
// standing on it) the hero jumps onto, linked to a spawner above the
// ground past it, which throws three of the demo's punchable creatures
// one interval apart; a force field beyond them, held locked ("Lock"
// link) while the spawner's wave lives: solid, drawing its tether to the
// spawner; the spawner's "Dead" link to a conditional trigger that, once
// the wave is dead, opens the gate past the field (its collision off).
// And the texts the program's frame line and closing report show of them.
#include <string>

namespace ZOK {

class World;

namespace demo {
constexpr const char* SwitchButtonTemplatePath = "world/demo/actors/switch_button.act";
constexpr const char* SwitchSpawnerTemplatePath = "world/demo/actors/switch_spawner.act";
constexpr const char* SwitchFieldTemplatePath = "world/demo/actors/switch_field.act";
constexpr const char* SwitchConditionTemplatePath = "world/demo/actors/switch_condition.act";
constexpr const char* SwitchGateTemplatePath = "world/demo/actors/switch_gate.act";
constexpr const char* SwitchCreatureTemplatePath = "world/demo/actors/switch_creature.act";
constexpr const char* SwitchButtonName = "switch_button";
constexpr const char* SwitchSpawnerName = "switch_spawner";
constexpr const char* SwitchFieldName = "switch_field";
constexpr const char* SwitchConditionName = "switch_condition";
constexpr const char* SwitchGateName = "switch_gate";
// The plate 3 long, 0.8 over the ground's top (y -1), where the hero's
// jump from his start lands; the spawner 2 over the ground past it; the
// field's and the gate's walls 3 high on the ground beyond.
constexpr float SwitchButtonX = -3.f;
constexpr float SwitchButtonY = -0.2f;
constexpr float SwitchButtonHalfLength = 1.5f;
constexpr float SwitchSpawnerX = 0.f;
constexpr float SwitchSpawnerY = 1.f;
constexpr float SwitchFieldX = 1.5f;
constexpr float SwitchGateX = 3.5f;
constexpr float SwitchWallY = 0.5f;
constexpr float SwitchWallHalfWidth = 0.2f;
constexpr float SwitchWallHalfHeight = 1.5f;
// Three creatures, five a second (0.2 s apart), thrown up.
constexpr unsigned SwitchSpawnCount = 3;
constexpr float SwitchSpawnRate = 5.f;
} // namespace demo

// "button 2  spawned 3/3 alive 1  field locked  gate shut 0" (the button's
// state, 0 up, 1 going down, 2 down, 3 going up; the creatures spawned of
// the spawner's count and those of them alive; the force field; the gate
// and the disabling events it was sent); empty without the button.
std::string demoSwitchesFrameText(const World* world);
// "switches: button triggered 1, states 1 2 3 0; spawned 3; field opened
// with 0 alive; gate opened 1" from the frame lines' observations (the
// button's trigger count and the states it went through after the first
// frame, each change once; the spawns; the living creatures when the field
// was first seen open, or "field locked"; the gate's disabling events);
// empty when no frame line saw the button.
std::string demoSwitchesReportLine();

} // namespace ZOK
