#pragma once
// Writes the first level's tutorial zones: one over the hero's start,
// where he and player 1 stand at the level's first frames (the prompt of
// player 0's Nunchuk, cycling with player 1's Classic Controller while
// both play), and the sprint tutorial where the pad script first sprints
// (Z held at the plank past the bouncy pad), which switches itself off
// once shown and left.
// WAITS: the game's tutorial text actor (the frame line shows the prompt's
// pad type; no text draws).
#include <vector>

#include "core/types.h"

namespace ZOK {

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

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The two templates.
std::vector<File> files();
// The two zones on the first level.
void placeActors(Scene& level);

} // namespace demotutorials
} // namespace ZOK
