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
//
// Past the staff, a lightning generator hangs by its feet under a short wall
// over the ledge; it spawns its lightning once, bound to it, and aims at it.
// The lightning's own creature plays its cycle over and over: its track's
// markers charge the bolt, open it (it grows down across the road until the
// ledge under it stops it) and close it. The hero waits before it and walks
// under it while it is closed.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Bor_FirePatchAIComponent_Template;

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

constexpr const char* GeneratorName = "lightning_generator";
constexpr const char* LightningWallName = "lightning_wall";
constexpr const char* GeneratorTemplatePath = "world/demo/actors/lightning_generator.act";
constexpr const char* BoltTemplatePath = "world/demo/actors/lightning_bolt.act";
constexpr const char* HangLowTrackPath = "world/demo/anim/lightning_hang_low.anm";
constexpr const char* HangHighTrackPath = "world/demo/anim/lightning_hang_high.anm";
constexpr const char* CycleTrackPath = "world/demo/anim/lightning_cycle.anm";
constexpr const char* CycleName = "lightning_cycle";
// Both animations' input of the aim.
constexpr const char* AimCursorInput = "aim_cursor";
// The generator's hips, under the wall's underside at WallBottomY, over
// the ledge whose top is the bolt's far wall.
constexpr f32 GeneratorX = 10.8f;
constexpr f32 WallBottomY = 2.6f;
constexpr f32 GeneratorY = WallBottomY - 0.5f;
// The lightning's bones sit this far from the generator's (its track moves
// its root): the bolt leaves from its hips straight down.
constexpr f32 BoltOffsetX = 0.3f;
constexpr f32 BoltOffsetY = -0.5f;
constexpr f32 BoltMaxLength = 6.f;
// The cycle's frames (60 a second): the charge, the bolt opened, closed,
// the end of the loop.
constexpr f32 ChargeFrame = 5.f;
constexpr f32 OpenFrame = 40.f;
constexpr f32 CloseFrame = 100.f;
constexpr u32 CycleFrames = 240;

struct File {
    const char* path;
    std::vector<u8> bytes;
};
// The fire band's settings: half-unit spacing of one-unit sub-patches, a
// little random in size and offset, the lamp's texture (no atlas: each shows
// it whole), a damage band thinner than the strips; burning for `faction`.
Bor_FirePatchAIComponent_Template* patchTemplate(u32 faction);
// The fire's, the staff's, its notes', the boxes', the lightning
// generator's and its bolt's templates, and their tracks.
std::vector<File> files();
// The fire with its curve and the two boxes linked to it, then the staff,
// its notes and its two boxes, then the lightning's wall and generator; the
// templates' paths among the level's dependencies.
void placeRoad(Scene& level);

} // namespace demofire
} // namespace ZOK
