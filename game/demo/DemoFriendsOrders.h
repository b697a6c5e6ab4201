#pragma once
// The friends' section's ground friends (demo_data --friends, after the
// pedestal friend), shared by its writer and its report: friendly_03, a
// friendly ground character that takes orders, and red_wizard_01, the red
// wizard that roams, greets it and follows the hero with it (both avoidance
// members). The hero walks through the order box past the pedestal, which
// sends friendly_03 a "goto" and answers its query with the marker's first
// order: walk to the marker, wait there until a player is near (mode 1),
// then exit.

namespace ZOK {
namespace demo {

constexpr const char* OrderFriendName = "friendly_03";
constexpr const char* OrderFriendTemplatePath = "world/demo/actors/friendly_03.act";
constexpr const char* RedWizardName = "red_wizard_01";
constexpr const char* RedWizardTemplatePath = "world/demo/actors/red_wizard.act";
constexpr const char* OrderBoxName = "friend_order_box";
constexpr const char* OrderBoxTemplatePath = "world/demo/actors/friend_order_box.act";
constexpr const char* OrderMarkerName = "friend_order_marker";
constexpr const char* OrderMarkerTemplatePath = "world/demo/actors/friend_order_marker.act";
// The wizard's faction greets the friend's (interaction bit 8); neither
// takes any other as a target.
constexpr unsigned RedWizardFaction = 4;
constexpr unsigned OrderFriendFaction = 5;
// Along ground_right, before the ledge at x 6.
constexpr float OrderBoxX = 1.f;
constexpr float OrderFriendX = 2.f;
constexpr float OrderMarkerX = 4.f;
constexpr float RedWizardX = 5.f;
constexpr float GroundFriendY = -0.5f;
// Both followers' body radius, and the wider one of their avoidance
// records.
constexpr float GroundFriendRadius = 0.45f;
constexpr float GroundFriendAvoidanceRadius = 0.6f;
// The wait ends when a player comes within this of the friend.
constexpr float OrderWaitRange = 2.5f;

// The dancing wizard past the ledge and the pad, beyond the hero's follow
// range: red_wizard_02 roams right onto the dance stone, whose box sees
// only its faction (6, in no relation with any other) and sends it
// Bor_EventDance; it walks to the stone and dances there in time.
constexpr const char* DanceWizardName = "red_wizard_02";
constexpr const char* DanceWizardTemplatePath = "world/demo/actors/red_wizard_dance.act";
constexpr const char* WizardDanceStoneName = "friend_dance_stone";
constexpr const char* WizardDanceStoneTemplatePath = "world/demo/actors/friend_dance_stone.act";
constexpr unsigned DanceWizardFaction = 6;
constexpr float DanceWizardX = 17.f;
constexpr float WizardDanceStoneX = 19.f;

// The swimming wizard left of the hero's start: red_wizard_03 floats in the
// friends' pool (a swim region over the ground, not solid), swims toward the
// hero (within 10 of it), held inside the water at its side, and jumps out
// across that side; it stands where it lands (it follows no one). Faction
// 6 as the dancer's; the dance stone is far.
constexpr const char* SwimWizardName = "red_wizard_03";
constexpr const char* SwimWizardTemplatePath = "world/demo/actors/red_wizard_swim.act";
constexpr const char* FriendsPoolName = "friends_pool";
constexpr const char* FriendsPoolLookName = "friends_pool_look";
constexpr const char* FriendsPoolLookTemplatePath = "world/demo/actors/friends_pool_look.act";
constexpr float FriendsPoolLeftX = -16.f;
constexpr float FriendsPoolRightX = -12.f;
constexpr float FriendsPoolBottomY = -1.2f;
constexpr float FriendsPoolSurfaceY = 0.3f;
constexpr float SwimWizardX = -14.f;
constexpr float SwimWizardY = -0.3f;

} // namespace demo
} // namespace ZOK
