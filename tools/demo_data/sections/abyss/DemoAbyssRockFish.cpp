#include "tools/demo_data/sections/abyss/DemoAbyssRockFish.h"

#include "core/math/Color.h"
#include "core/string/String8.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/events/EventActivate.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/swarms/Bor_DynamicFogComponent.h"
#include "game/swarms/Bor_RockFishAIComponent.h"
#include "game/swarms/Bor_SeekingJellyfishAIComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace demoabyss {
namespace rockfish {

namespace {

TextureGraphicComponent_Template* plate(const Color& tint) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::LampTexturePath);
    t->m_color = tint;
    return t;
}

// The fish: its mouth a players' box of half-width 0.75 round it, noticing
// within 6, opening once it has noticed the hero for 1.7 s (he walks 4.5 a
// second: by then he is past the mouth, still inside the attack circle of 3),
// open for 1 s. Its body a low mound. It looks like a grey walker: the walk
// while idle or watching, played once with the region-on marker as it
// opens, and once with the region-off marker as it closes.
AnimLightComponent_Template* rockFishLook() {
    AnimLightComponent_Template* t = demowalker::animTemplate(Color(0.55f, 0.5f, 0.45f, 1.f));
    for (const auto& [name, file] : {std::pair<const char*, const char*>{"rf_open", OpenTrackFile},
                                     std::pair<const char*, const char*>{"rf_close", CloseTrackFile}}) {
        SubAnim_Template once;
        once.m_name = StringID(name);
        once.m_trackPath = Path(file);
        once.m_loop = 0;
        t->m_subAnimSet.m_subAnims.push_back(once);
    }
    return t;
}

std::vector<u8> rockFishBytes() {
    PlayerDetectorComponent_Template* mouth = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    mouth->setShape(new PhysShapeBox(Vec2d(0.75f, 0.75f)));
    Bor_RockFishAIComponent_Template* fish = Bor_RockFishAIComponent_Template::CreateNewObjectStatic();
    fish->m_attackShape = new PhysShapeCircle(3.f);
    fish->m_detectionRadius = 6.f;
    fish->m_detectedDuration = 1.7f;
    fish->m_idleDuration = 0.1f;
    fish->m_openDuration = 1.f;
    for (const Vec2d& p : {Vec2d(-1.f, 0.f), Vec2d(-0.5f, 0.6f), Vec2d(0.5f, 0.6f), Vec2d(1.f, 0.f)})
        fish->m_polylinePoints.push_back(p);
    fish->m_regionType = StringID("Jellyfish-avoid");
    fish->m_idleAnim = StringID(demowalker::WalkName);
    fish->m_detectedAnim = StringID(demowalker::WalkName);
    fish->m_openAnim = StringID("rf_open");
    fish->m_closeAnim = StringID("rf_close");
    return demorecords::templateBytes({rockFishLook(), mouth, fish});
}

// Slower than the hero walks: he outswims it.
std::vector<u8> jellyBytes() {
    Bor_SeekingJellyfishAIComponent_Template* jelly = Bor_SeekingJellyfishAIComponent_Template::CreateNewObjectStatic();
    jelly->m_minSpeed = 1.f;
    jelly->m_maxSpeed = 2.5f;
    jelly->m_acceleration = 3.f;
    jelly->m_retargetDelayMin = 0.3f;
    jelly->m_retargetDelayMax = 0.6f;
    jelly->m_targetAnticipation = 0.f;
    return demorecords::templateBytes({plate(Color(0.8f, 0.5f, 1.f, 1.f)), jelly});
}

// A players' box that sends EventActivate (on or off) to its linked child
// once.
std::vector<u8> switchBytes(bool on) {
    PlayerDetectorComponent_Template* box = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    box->setShape(new PhysShapeBox(Vec2d(0.25f, 3.f)));
    TriggerComponent_Template* trigger = TriggerComponent_Template::CreateNewObjectStatic();
    trigger->m_triggerOnce = 1;
    trigger->m_sendToSelf = 0;
    trigger->m_sendToChildren = 1;
    EventActivate* activate = new EventActivate();
    activate->m_activate = on ? 1 : 0;
    trigger->setOnEnterEvent(activate);
    return demorecords::templateBytes({box, trigger, LinkComponent_Template::CreateNewObjectStatic()});
}

std::vector<u8> fogBytes() {
    Bor_DynamicFogComponent_Template* fog = Bor_DynamicFogComponent_Template::CreateNewObjectStatic();
    fog->m_applyByDefault = 1;
    fog->m_fogColor = Color(0.1f, 0.2f, 0.45f, 1.f);
    fog->m_fogDistance = FogDistance;
    // The walker's look, whose renderer takes the fog colour (a texture
    // quad draws without it): the written frames show the tint.
    return demorecords::templateBytes({demowalker::animTemplate(Color(0.9f, 0.9f, 0.9f, 1.f)), fog});
}

std::vector<File> rowFiles() {
    return {{OpenTrackPath, demowalker::markedWalkTrackBytes(Bor_RockFishAIComponent::RegionOnMarker, 5.f)},
            {CloseTrackPath, demowalker::markedWalkTrackBytes(Bor_RockFishAIComponent::RegionOffMarker, 30.f)},
            {RockFishTemplatePath, rockFishBytes()},
            {JellyTemplatePath, jellyBytes()},
            {FreezeTemplatePath, switchBytes(false)},
            {ReleaseTemplatePath, switchBytes(true)},
            {FogTemplatePath, fogBytes()}};
}

std::vector<const char*> rowDependencies() {
    return {RockFishTemplatePath, JellyTemplatePath, FreezeTemplatePath, ReleaseTemplatePath, FogTemplatePath};
}

void linkedSwitch(Scene& level, const char* name, const char* path, f32 x) {
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(JellyName)));
    demoplace::actor(level, name, path, Vec2d(x, GroundY + 1.f), {link});
}

void place(Scene& level, f32 x) {
    linkedSwitch(level, FreezeName, FreezeTemplatePath, x + FreezeX);
    linkedSwitch(level, ReleaseName, ReleaseTemplatePath, x + ReleaseX);
    demoplace::actor(level, JellyName, JellyTemplatePath, Vec2d(x + JellyX, GroundY + JellyY));
    demoplace::actor(level, RockFishName, RockFishTemplatePath, Vec2d(x + RockFishX, GroundY + 0.5f));
    Actor* fog = demoplace::actor(level, FogName, FogTemplatePath, Vec2d(x + FogX, GroundY + FogY));
    fog->setLocalInitialPos(Vec3d(x + FogX, GroundY + FogY, FogZ));
}

// The hero walks on through the row, the stick held right.
const char Script[] = "0 0 stick 1 0\n";

} // namespace

Row row() {
    return {"rockfish",    Width,
            Floor::Ground, &place,
            &rowFiles,     &rowDependencies,
            Script,        u32(Width / HeroWalkSpeed * 1000.f)};
}

} // namespace rockfish
} // namespace demoabyss
} // namespace ZOK
