/*
 * Writes five actor templates and places two chains of linked actors along the same ground:
 * trigger to geyser to bubbles, then entry door to exit door with a wall between them. Each chain
 * starts at a player box whose trigger fires at whatever its actor is linked to. The links hold
 * actor names, so a name must match in the link and on the actor placed. The bubbles use a
 * template that is listed as a dependency here but not written by files().
 */
#include "tools/demo_data/sections/objects/DemoGeyserRoad.h"

#include <initializer_list>
#include <string>

#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/doors/Bor_DoorTeleportComponent.h"
#include "game/doors/Bor_GeyserComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"

namespace ZOK {
namespace demogeyser {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

constexpr f32 GroundY = -1.f;
constexpr f32 StandOn = 0.5f; // the hero's circle on the ground: its centre
// The wall stands between the two doors: the entry at x 72.6 is 0.5 left of it and the exit at x
// 74 is 0.6 right of it. Moving a door or the wall must keep that order.
constexpr f32 WallLeftX = 73.1f;
constexpr f32 WallRightX = 73.4f;
constexpr f32 WallTopY = 4.f;

// A flat two-point frieze 0.15 above the ground, centred on x: the geyser's, at 71.6 with a half
// width of 0.4, runs from 71.2 to 72.
void mark(Scene& scene, const char* name, const char* config, f32 x, f32 halfWidth) {
    Frise* f = Frise::CreateNewObjectStatic();
    f->setUserFriendly(String8(name));
    f->setFriseConfig(Path(config));
    f->setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
    f->getPointsList().addPoint(Vec2d(x - halfWidth, GroundY + 0.15f));
    f->getPointsList().addPoint(Vec2d(x + halfWidth, GroundY + 0.15f));
    scene.registerPickable(f);
}

Bor_GeyserComponent_Template* geyser() {
    Bor_GeyserComponent_Template* t = Bor_GeyserComponent_Template::CreateNewObjectStatic();
    t->m_warningDuration = 0.5f;
    t->m_eruptionDuration = 0.9f;
    // The hint is named by path only, so its template has to be among the files and the
    // dependencies as well.
    t->m_hintPath = Path(GeyserHintTemplatePath);
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({GeyserTemplatePath, templateBytes({LinkComponent_Template::CreateNewObjectStatic(), geyser()})});
    out.push_back({GeyserTriggerTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.3f, 1.f)), demoChildTrigger(),
                                                             LinkComponent_Template::CreateNewObjectStatic()})});
    // The hint needs no components of its own, so its template is written from an empty list.
    out.push_back({GeyserHintTemplatePath, templateBytes({})});
    out.push_back({TeleportEntryTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.3f, 1.f)), demoChildTrigger(),
                                                             LinkComponent_Template::CreateNewObjectStatic()})});
    // The teleport component sits on the exit, not on the entry: the entry is a plain box and
    // trigger whose link carries the event across.
    out.push_back(
        {TeleportExitTemplatePath, templateBytes({Bor_DoorTeleportComponent_Template::CreateNewObjectStatic()})});
    return out;
}

void placeActors(Scene& level, const char* markConfig) {
    LinkComponent* toGeyser = LinkComponent::CreateNewObjectStatic();
    toGeyser->getChildren().push_back(ChildEntry(ObjectPath(GeyserName)));
    actor(level, "geyser_trigger", GeyserTriggerTemplatePath, Vec2d(GeyserTriggerX, GroundY + StandOn), {toGeyser});
    LinkComponent* bubbles = LinkComponent::CreateNewObjectStatic();
    // One list of names serves both the links and the actors below, so the two can't drift apart.
    // Another bubble needs only another name here.
    const char* names[] = {"geyser_bubble_1", "geyser_bubble_2", "geyser_bubble_3"};
    for (const char* name : names)
        bubbles->getChildren().push_back(ChildEntry(ObjectPath(name)));
    Actor* g = actor(level, GeyserName, GeyserTemplatePath, Vec2d(GeyserX, GroundY + StandOn), {bubbles});
    // The placing helper is given x and y only, so the depth is set afterwards by writing the
    // whole position again. The geyser and its bubbles get the same depth; change them together.
    g->setLocalInitialPos(Vec3d(GeyserX, GroundY + StandOn, demo::GletZ));
    mark(level, "geyser_mark", markConfig, GeyserX, 0.4f);
    // The bubbles wait at the geyser's mouth, kept disabled until launched.
    for (const char* name : names) {
        Actor* b = actor(level, name, demo::BubbleTemplatePath, Vec2d(GeyserX, demo::BubbleRestY));
        b->setLocalInitialPos(Vec3d(GeyserX, demo::BubbleRestY, demo::GletZ));
        b->setLocalInitialScale(Vec2d(demo::BubbleScale, demo::BubbleScale));
    }
    LinkComponent* toExit = LinkComponent::CreateNewObjectStatic();
    toExit->getChildren().push_back(ChildEntry(ObjectPath(TeleportExitName)));
    actor(level, TeleportEntryName, TeleportEntryTemplatePath, Vec2d(TeleportEntryX, GroundY + StandOn), {toExit});
    mark(level, "teleport_entry_mark", markConfig, TeleportEntryX, 0.2f);
    // A wall between the doors, all round, taller than the hero's jump: only
    // the teleport takes him past it.
    Frise* wall = Frise::CreateNewObjectStatic();
    wall->setUserFriendly(String8(TeleportWallName));
    wall->setFriseConfig(Path(demo::GroundFriezeConfigPath));
    wall->setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
    // The outline goes up the left side, over the top and down the right, then repeats its first
    // point to close the loop. It rises from y -1 to 4, five units in all, and is 0.3 thick.
    for (const Vec2d& p : {Vec2d(WallLeftX, GroundY), Vec2d(WallLeftX, WallTopY), Vec2d(WallRightX, WallTopY),
                           Vec2d(WallRightX, GroundY), Vec2d(WallLeftX, GroundY)})
        wall->getPointsList().addPoint(p);
    level.registerPickable(wall);
    // Flipped: the hero comes out facing right, on along the road.
    Actor* exit = actor(level, TeleportExitName, TeleportExitTemplatePath, Vec2d(TeleportExitX, GroundY + StandOn));
    exit->setStartFlipped(1);
    mark(level, "teleport_exit_mark", markConfig, TeleportExitX, 0.2f);
}

// Covers the five templates from files() plus the bubbles' own, since the placed actors use that
// one too.
std::vector<const char*> dependencyPaths() {
    return {GeyserTemplatePath,        GeyserTriggerTemplatePath, GeyserHintTemplatePath,
            TeleportEntryTemplatePath, TeleportExitTemplatePath,  demo::BubbleTemplatePath};
}

} // namespace demogeyser
} // namespace ZOK
