#pragma once
// The demo's prize bubbles and health reward: the bubble platform past the
// bounce pad, which the hero lands on from the pad's bounce, releasing its
// two linked bubbles (five Glets, then the heart power-up), which fly up to their
// places on the hero's road and pop as it walks through them; and the heart
// in the hurt section that gives the hero back the hit point the thorns
// took (or, when the toucher is at full health, goes to the player who
// needs it).
#include "core/string/String8.h"

namespace ZOK {

class World;

namespace demo {
constexpr const char* BubblePlatformTemplatePath = "world/demo/actors/bubble_platform.act";
constexpr const char* BubbleTemplatePath = "world/demo/actors/prize_bubble_glets.act";
constexpr const char* PowerUpBubbleTemplatePath = "world/demo/actors/prize_bubble_powerup.act";
constexpr const char* HealthRewardTemplatePath = "world/demo/actors/health_reward.act";
constexpr const char* BubblePlatformName = "bubble_platform";
constexpr const char* GletBubbleName = "bubble_glets";
constexpr const char* PowerUpBubbleName = "bubble_powerup";
constexpr const char* HealthRewardName = "health_reward";
// The platform: a slab set into ground_right past the pad, its top level
// with the ground, where the pad's bounce lands the hero (x 17.9); it
// reaches past where the hero's punches slide it on (x 20.3), since a
// punch's slide stops at the end of the edge it is on.
constexpr float BubblePlatformX = 19.f;
constexpr float BubblePlatformHalfWidth = 1.7f;
constexpr float BubblePlatformHeight = 0.2f;
constexpr float BubblePlatformY = -1.f - 0.5f * BubblePlatformHeight; // its top at the ground's
// Where the bubbles rest once flown: on the hero's road before the plank,
// the first within its reach where it lands, the second where its punch
// slides it on.
constexpr float GletBubbleX = 18.5f;
constexpr float PowerUpBubbleX = 19.4f;
constexpr float BubbleRestY = -0.3f;
// Drawn a little larger than a Glet: a quad at the Glets' depth, which the
// walkers' and the plank's patches pass in front of.
constexpr float BubbleScale = 0.8f;
constexpr unsigned BubbleGlets = 5;
// In the hurt section, past the thorns (and past the pit of --revive).
constexpr float HealthRewardX = 38.f;
constexpr float HealthRewardY = -0.5f;
} // namespace demo

// "bubbles 2 popped 1 heart resting": the bubbles released and popped
// since the run began, and the health reward's phase (resting, snapping
// to pN, carried, taken) or "no heart".
String8 demoBubblesFrameText(const World* world);
// The closing report's line: "prizes popped: 5 Glets to player 0, the
// heart power-up to player 0; health rewards taken 1 (+1 hit points, 0
// substitutes)".
String8 demoBubblesReportText(const World* world);

} // namespace ZOK
