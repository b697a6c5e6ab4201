#include "tools/demo_data/sections/layers/DemoLayersRoad.h"

#include <initializer_list>
#include <string>

#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/scene/SubSceneComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/doors/Bor_TriggerBounceComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"

namespace ZOK {
namespace demolayers {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// The hero's circle of 0.5 stands on a ground at y: its centre.
constexpr f32 StandOn = 0.5f;

Frise* frieze(Scene& scene, const char* name, const char* config, std::initializer_list<Vec2d> points) {
    Frise* f = Frise::CreateNewObjectStatic();
    f->setUserFriendly(String8(name));
    f->setFriseConfig(Path(config));
    f->setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
    for (const Vec2d& p : points)
        f->getPointsList().addPoint(p);
    scene.registerPickable(f);
    return f;
}

// A bouncer linked to its target by a path from the bouncer's scene.
Actor* bouncer(Scene& scene, const char* name, f32 x, f32 groundY, const char* targetPath) {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(targetPath)));
    return actor(scene, name, BouncerTemplatePath, Vec2d(x, groundY + StandOn), {link});
}

// A little mark on the ground under a bouncer, so that it shows.
void mark(Scene& scene, const char* name, const char* config, f32 x, f32 groundY) {
    frieze(scene, name, config, {Vec2d(x - 0.3f, groundY + 0.15f), Vec2d(x + 0.3f, groundY + 0.15f)});
}

// A bounce trigger that throws whoever walks in to its linked target: a
// bounce to another layer (flags 1: the layer changes) of the hero's
// default flight, 5 s at heights 1 and 2.
Bor_TriggerBounceComponent_Template* layerBouncer() {
    Bor_TriggerBounceComponent_Template* t = Bor_TriggerBounceComponent_Template::CreateNewObjectStatic();
    t->m_hitLevel = 1;
    t->m_layerBounceSpeed = 5.f;
    t->m_layerBounceHeight1 = 1.f;
    t->m_layerBounceHeight2 = 2.f;
    t->m_registerInAIManager = 0;
    return t;
}

// A plain bounce trigger: whoever walks in is sent a bounce stim up and on
// to the right (world space), out of its box.
Bor_TriggerBounceComponent_Template* stimBouncer() {
    Bor_TriggerBounceComponent_Template* t = Bor_TriggerBounceComponent_Template::CreateNewObjectStatic();
    t->m_hitLevel = 0;
    t->m_bounceDirection = Vec2d(0.3f, 1.f).normalized();
    t->m_worldSpaceDirection = 1;
    t->m_bounceToLinkedObjects = 0;
    t->m_registerInAIManager = 0;
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    // The bouncer's box: a player walking along the ground walks into it.
    out.push_back({BouncerTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.3f, 1.f)), layerBouncer(),
                                                       LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back({StimBouncerTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.3f, 1.f)), stimBouncer()})});
    out.push_back({SubSceneTemplatePath, templateBytes({SubSceneComponent_Template::CreateNewObjectStatic()})});
    out.push_back({MarkerTemplatePath, templateBytes({})});
    return out;
}

std::unique_ptr<Scene> placeActors(Scene& level, const char* markConfig) {
    // On the road: player 1's spot, the bouncer to the farther layer, and
    // where the way back lands.
    actor(level, demo::LayersSpotName, MarkerTemplatePath, Vec2d(demo::LayersSpotX, RoadY + StandOn));
    std::string farTarget = std::string(HolderName) + "|far_target";
    bouncer(level, "bouncer_near", NearBouncerX, RoadY, farTarget.c_str());
    mark(level, "bouncer_near_mark", markConfig, NearBouncerX, RoadY);
    actor(level, "road_target", MarkerTemplatePath, Vec2d(RoadTargetX, RoadY + StandOn));
    actor(level, "bouncer_road", StimBouncerTemplatePath, Vec2d(RoadBouncerX, RoadY + StandOn));
    mark(level, "bouncer_road_mark", markConfig, RoadBouncerX, RoadY);
    // The farther layer: a sub-scene embedded in its holder, at its depth.
    std::unique_ptr<Scene> far(new (MemoryId::mId_Scene) Scene());
    frieze(*far, FarPlatformName, demo::GroundFriezeConfigPath,
           {Vec2d(FarPlatformFromX, FarPlatformY), Vec2d(FarPlatformToX, FarPlatformY)});
    actor(*far, "far_target", MarkerTemplatePath, Vec2d(FarTargetX, FarPlatformY + StandOn));
    bouncer(*far, "bouncer_far", FarBouncerX, FarPlatformY, "..|road_target");
    mark(*far, "bouncer_far_mark", markConfig, FarBouncerX, FarPlatformY);
    far->flushPending(0);
    SubSceneActor* holder = SubSceneActor::CreateNewObjectStatic();
    holder->setTemplatePath(Path(SubSceneTemplatePath));
    holder->addComponent(SubSceneComponent::CreateNewObjectStatic());
    holder->setUserFriendly(String8(HolderName));
    holder->setSubScenePath(Path(FarScenePath));
    holder->setLocalInitialPos(Vec3d(0.f, 0.f, FarDepth));
    holder->setEmbedded(1);
    // The platform is live with its holder, wherever its cells are.
    holder->setContentActiveWithActor(1);
    holder->setSubScene(far.get());
    level.registerPickable(holder);
    return far;
}

std::vector<const char*> dependencyPaths() {
    return {SubSceneTemplatePath, BouncerTemplatePath, StimBouncerTemplatePath, MarkerTemplatePath};
}

} // namespace demolayers
} // namespace ZOK
