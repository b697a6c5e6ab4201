#pragma once
// The friends' stone row (demo_data --friends), shared by its data writer
// (tools/demo_data/sections/friends/DemoFriendsStone.cpp) and its report
// (app/demo/friends/): an activation sequence of two stones of the
// --stones kind around the hero's start. The hero's stone lies under him
// (he stands on it from the level's start); the friend's lies in front of
// held_friend_01, inside the sequence trigger's box, which offers its open
// slot to the non-players in it. Once the punch has freed the friend, it
// answers the offer and its tree's stone node works the slot with the hero.

namespace ZOK {
namespace demo {

constexpr const char* FriendStonesTriggerName = "friend_stones_trigger";
constexpr const char* FriendStoneNames[2] = {"friend_stone_hero", "friend_stone_friend"};
constexpr const char* FriendStoneBeamNames[2] = {"friend_stone_beam_hero", "friend_stone_beam_friend"};
constexpr const char* FriendStonesTriggerTemplatePath = "world/demo/actors/friend_stones_trigger.act";
constexpr const char* FriendHeroStoneTemplatePath = "world/demo/actors/friend_stone_hero.act";
constexpr const char* FriendStoneTemplatePath = "world/demo/actors/friend_stone.act";
constexpr const char* FriendHeroStoneBeamTemplatePath = "world/demo/actors/friend_stone_beam_hero.act";
constexpr const char* FriendStoneBeamTemplatePath = "world/demo/actors/friend_stone_beam.act";
// On the start's ground (top y -1): the hero's stone under his start (x
// -6), the friend's at x -4.4; the trigger between them, 3 up, its box
// over the held friend (x -5.1) and short of friend_01 (x -3); the beams
// 3.5 over the stones; each stone held 1 s, the marker 0.5 s after.
constexpr float FriendStoneX[2] = {-6.f, -4.4f};
constexpr float FriendStoneY = -0.5f;
constexpr float FriendStoneBeamY = 3.f;
constexpr float FriendStonesTriggerX = -5.2f;
constexpr float FriendStonesTriggerY = 2.5f;
constexpr float FriendStonesBoxHalfWidth = 1.2f;
constexpr float FriendStonesBoxHalfHeight = 3.5f;
constexpr float FriendStoneDuration = 1.f;
constexpr float FriendStonesMarkerTime = 0.5f;

} // namespace demo
} // namespace ZOK
