#pragma once
// The demo's trajectory graph past the pad, shared by the demo data tool
// and the program: five nodes above the road (a straight link, a curved
// corner, a high jump link and a hop), the worm that walks them once the
// hero's detector triggers it, faster while the hero is near, its four-bone
// tail bent along its path; a vine between two posts at the road's side and
// a leaf circling on a curve.
#include "core/types.h"

namespace ZOK {
namespace demotraj {

constexpr u32 NodeCount = 5;
// The nodes, in walking order (their names are "traj_node_<i>").
constexpr f32 NodeX[NodeCount] = {16.f, 19.f, 20.5f, 23.f, 24.5f};
constexpr f32 NodeY[NodeCount] = {1.f, 1.f, 2.5f, 2.5f, 1.2f};
// The link from node 2 to node 3 is the high jump.
constexpr u32 JumpNode = 2;
constexpr const char* NodeTemplatePath = "world/demo/actors/traj_node.act";
constexpr const char* WormName = "trajectory_worm";
constexpr const char* WormTemplatePath = "world/demo/actors/trajectory_worm.act";
constexpr const char* WormDetectorTemplatePath = "world/demo/actors/worm_detector.act";
// On the ledge: the hero passes it well before the road ends.
constexpr f32 WormDetectorX = 7.f;
// The worm's speeds: the pursuer range, the speed beyond it and at 0.
constexpr f32 PursuerRange = 9.f;
constexpr f32 FarSpeed = 3.f;
constexpr f32 NearSpeed = 8.f;
constexpr u32 TailBones = 4;
// The vine at the road's side between two posts.
constexpr const char* VineName = "vine";
constexpr const char* VineTemplatePath = "world/demo/actors/vine.act";
constexpr f32 VineLeftX = 17.5f;
constexpr f32 VineRightX = 23.5f;
// The posts' tops (the lever's look stands 0.95 high on the ground).
constexpr f32 VineY = -0.1f;
// Just in front of the ground the left post stands on.
constexpr f32 VineZ = 0.02f;
// The vine's two posts: plain quads of the worm texture.
constexpr const char* VinePostTemplatePath = "world/demo/actors/vine_post.act";
// The leaf looping on a curve above the vine.
constexpr const char* LeafName = "leaf";
constexpr const char* LeafTemplatePath = "world/demo/actors/leaf.act";
constexpr const char* WormTexturePath = "world/demo/textures/worm.tga";
// The dark cloud (demo_data --objects): a screen-side follower on a
// straight trajectory high above the road, from behind the hero's start to
// past the exit, pushed on by the left screen edge as the camera scrolls
// right behind the hero; it keeps CloudOffset ahead of that edge.
constexpr const char* CloudName = "dark_cloud";
constexpr const char* CloudTemplatePath = "world/demo/actors/dark_cloud.act";
constexpr const char* CloudNodeTemplatePath = "world/demo/actors/cloud_node.act";
constexpr f32 CloudStartX = -30.f;
constexpr f32 CloudEndX = 120.f;
constexpr f32 CloudY = 6.f;
constexpr f32 CloudOffset = 1.f;
constexpr f32 CloudSpeed = 12.f;

} // namespace demotraj
} // namespace ZOK
