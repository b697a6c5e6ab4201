#pragma once
// Writes the first level's tutorial zones: one over the hero's start,
// where he and player 1 stand at the level's first frames (the prompt of
// player 0's Nunchuk, cycling with player 1's Classic Controller while
// both play), and the sprint tutorial where the pad script first sprints
// (Z held at the plank past the bouncy pad), which switches itself off
// once shown and left. The game's tutorial text actor, placed on the level
// too, draws the prompt's line near the top of the screen.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Localisation_Template;
class Scene;

namespace demotutorials {

constexpr const char* StartName = "tutorial_start";
constexpr const char* SprintName = "tutorial_sprint";
constexpr const char* TemplatePath = "world/demo/actors/tutorial.act";
constexpr const char* SprintTemplatePath = "world/demo/actors/tutorial_sprint.act";
// The zones' centres and half sizes.
constexpr f32 StartX = -6.f;
constexpr f32 StartHalfWidth = 1.5f;
constexpr f32 SprintX = 17.f;
constexpr f32 SprintHalfWidth = 2.f;
// Each controller kind's prompt stays this long before the next.
constexpr f32 CycleTime = 0.5f;
// The prompt's text actor, the text box of its one line and the line's
// field name.
constexpr const char* TextName = "tutorial_text";
constexpr const char* TextTemplatePath = "world/demo/actors/tutorial_text.act";
constexpr const char* TextLineTemplatePath = "world/demo/actors/tutorial_text_line.act";
constexpr const char* TextField = "tutorial_line";
// A tutorial's line for a pad type: its base plus the pad type.
constexpr u32 StartLineBase = 7000;
constexpr u32 SprintLineBase = 7100;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The two zones' templates and the text actor's.
std::vector<File> files();
// The two zones and the text actor on the first level.
void placeActors(Scene& level);
// The tutorials' lines for the demo's controller kinds.
void addTexts(Localisation_Template& texts);

} // namespace demotutorials
} // namespace ZOK
