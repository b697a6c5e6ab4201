#pragma once
// The fire's own road (demo_data --fire), at the first level's start: a
// fire patch along a short straight curve over the road, a trigger box
// that the hero walks through a step right of his start, which lights it
// ("Open" to its linked fire), and a second box further right that puts it
// out ("Close"). The hero waits under the fire while its front runs along
// the curve and its sub-patches reach their loop, then walks through the
// second box and the tail passes.
//
// Past the fire, a music staff along a short arch over the road: the box
// the hero walks through next unrolls it (an EventTrigger to the linked
// staff) and two notes snapped along it wait, disabled, until the staff
// reaches them; the hero waits under it, walks on through a second box that
// rolls it up, and the notes close as it rolls back past them.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demofire {

constexpr const char* FireName = "fire_patch";
constexpr const char* LightName = "fire_light";
constexpr const char* OutName = "fire_out";
constexpr const char* FireTemplatePath = "world/demo/actors/fire_patch.act";
constexpr const char* LightTemplatePath = "world/demo/actors/fire_light.act";
constexpr const char* OutTemplatePath = "world/demo/actors/fire_out.act";
// Above the ground (y -1), over the hero's head: the curve runs right from
// FireX for FireLength.
constexpr f32 FireX = -4.f;
constexpr f32 FireY = 1.1f;
constexpr f32 FireLength = 4.f;
constexpr f32 LightX = -4.8f;
constexpr f32 OutX = 1.5f;
constexpr f32 BoxY = -0.5f;

constexpr const char* StaffName = "music_staff";
constexpr const char* StaffOpenName = "staff_open";
constexpr const char* StaffCloseName = "staff_close";
constexpr const char* NoteNames[2] = {"staff_note_a", "staff_note_b"};
constexpr const char* StaffTemplatePath = "world/demo/actors/music_staff.act";
constexpr const char* StaffBoxTemplatePath = "world/demo/actors/staff_box.act";
constexpr const char* NoteTemplatePath = "world/demo/actors/staff_note.act";
// The staff's arch runs right from StaffX for StaffLength, rising by
// StaffRise in its middle; it unrolls at StaffSpeed units a second.
constexpr f32 StaffX = 5.f;
constexpr f32 StaffY = 0.9f;
constexpr f32 StaffLength = 4.f;
constexpr f32 StaffRise = 0.4f;
constexpr f32 StaffSpeed = 2.f;
// The notes' places along the arch (x from StaffX) and the unrolled
// lengths at which they open.
constexpr f32 NoteOffsets[2] = {1.2f, 2.8f};
constexpr f32 StaffOpenX = 4.f;
constexpr f32 StaffCloseX = 9.5f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};
// The fire's, the staff's, its notes' and the boxes' templates.
std::vector<File> files();
// The fire with its curve and the two boxes linked to it, then the staff,
// its notes and its two boxes; the templates' paths among the level's
// dependencies.
void placeRoad(Scene& level);

} // namespace demofire
} // namespace ZOK
