// The world map's scene, the first world's loading map, and the world map's spot, node and
// character templates.
#include "tools/demo_data/DemoDataWriterInternal.h"

namespace ZOK {
namespace tools {
namespace demowriter {

// The world map: the world's spot, the two level spots and the mid spot
// (lamps) along a path with two nodes (small quads), the link into the mid
// spot a jump; a ground frieze under them, a checkpoint on the first level's
// spot and the camera.
// With --doors, the room the leader enters and leaves beside them, and
// its costumes.
std::vector<u8> worldMapSceneBytes(bool room) {
    Scene map;
    // The ground lies behind the spots and nodes, its drawn top under the
    // characters' feet (they stand centred on the places, DemoWMFeetBelow
    // above their feet): level under the first level's spot and the node
    // after it, a step up to the places raised for the jump, level again.
    const f32 groundY = -DemoWMFeetBelow - DemoWMGroundTopAbove;
    placeFrieze(map, "ground", Vec3d(0.f, groundY, -DemoWMCharacterDepth),
                {Vec2d(-6.f, 0.f), Vec2d(4.f, 0.f), Vec2d(4.6f, DemoWMPlaceY[DemoWMJumpPlace + 1]),
                 Vec2d(16.f, DemoWMPlaceY[DemoWMJumpPlace + 1])});
    const char* names[DemoWMPlaceCount] = {DemoWMWorldSpotName, DemoWMFirstSpotName, "wm_node_1",
                                           DemoWMMidSpotName,   "wm_node_2",         DemoWMSecondSpotName};
    const char* tags[DemoWMPlaceCount] = {nullptr, "demo_level", nullptr, nullptr, nullptr, DemoSecondLevelTag};
    for (u32 i = 0; i < DemoWMPlaceCount; ++i) {
        LinkComponent* link = LinkComponent::CreateNewObjectStatic();
        if (i + 1 < DemoWMPlaceCount) {
            link->getChildren().push_back(ChildEntry(ObjectPath(names[i + 1])));
            if (i == DemoWMJumpPlace) {
                char jump[16];
                std::snprintf(jump, sizeof(jump), "0x%08X", wmlead::SegmentJump);
                link->getChildren().back().addTag(StringID(trajectory::TagType), String8(jump));
            }
        }
        const Vec3d pos(DemoWMPlaceX[i], DemoWMPlaceY[i], 0.f);
        if (tags[i]) {
            Bor_WM_LevelSpotComponent* spot = Bor_WM_LevelSpotComponent::CreateNewObjectStatic();
            spot->setTag(StringID(tags[i]));
            placeActor(map, names[i], DemoWMSpotTemplatePath, pos, {link, spot});
        } else if (i == 0) {
            Bor_WM_WorldSpotComponent* spot = Bor_WM_WorldSpotComponent::CreateNewObjectStatic();
            spot->setTag(GameIds::FirstWorldTag);
            placeActor(map, names[i], DemoWMWorldSpotTemplatePath, pos, {link, spot});
        } else if (std::strcmp(names[i], DemoWMMidSpotName) == 0) {
            placeActor(map, names[i], DemoWMMidSpotTemplatePath, pos,
                       {link, Bor_WM_SpotComponent::CreateNewObjectStatic()});
        } else {
            placeActor(map, names[i], DemoWMNodeTemplatePath, pos, {link});
        }
    }
    const Vec3d first(DemoWMPlaceX[DemoWMFirstSpotPlace], DemoWMPlaceY[DemoWMFirstSpotPlace], 0.f);
    placeActor(map, "checkpoint_00", demo::CheckpointTemplatePath, first, {checkpointInstance(0)});
    // The world map's music: slot 0 plays "main" once the leader has set
    // out along the path from the first level's spot and the view takes in
    // the place past the last spot.
    placeActor(map, "music_start", DemoWMMusicTemplatePath, Vec3d(DemoWMMusicX, 0.f, 0.f), {});
    placeActor(map, "camera", demo::CameraTemplatePath, Vec3d(first.x, demo::CameraActorY, 0.f),
               {Bor_PlatformerCameraComponent::CreateNewObjectStatic()});
    // The room, and the fade screen its changes of room fade behind.
    if (room) {
        demodoors::placeRoom(map);
        placeActor(map, "fade_screen", demo::FadeTemplatePath, Vec3d(406.f, 228.f, 0.f),
                   {fadeScreenInstance(), DemoFadeQuadComponent::CreateNewObjectStatic()});
    }
    // The Brizzle and teeth counters and the content-unlock announcer.
    demooverlays::placeWorldMapActors(map);
    map.flushPending(0);
    for (const char* t : {DemoWMSpotTemplatePath, DemoWMWorldSpotTemplatePath, DemoWMMidSpotTemplatePath,
                          DemoWMNodeTemplatePath, demo::CheckpointTemplatePath, demo::CameraTemplatePath})
        map.getDependencyPaths().push_back(Path(t));
    for (const char* t : demooverlays::worldMapDependencyPaths())
        map.getDependencyPaths().push_back(Path(t));
    if (room) {
        for (const char* t : demodoors::roomDependencyPaths())
            map.getDependencyPaths().push_back(Path(t));
        map.getDependencyPaths().push_back(Path(demo::FadeTemplatePath));
    }
    return writeRecord(map);
}

// The first world's loading map: its line ("Loading") in the title's text
// box, at the title's place, and below it the level-title actor, which
// hands itself to the game manager; the loading screen shows the title of
// the level it loads in it.
std::vector<u8> loadingMapSceneBytes() {
    Scene map;
    SimpleTextComponent* line = titleText();
    line->m_lineId = LocalisationId(DemoLoadingTextId);
    placeActor(map, "loading_text", demo::TitleTemplatePath, Vec3d(demo::TitleScreenX, demo::TitleScreenY, 0.f),
               {UITextBox::CreateNewObjectStatic(), line});
    demooverlays::placeLoadingMapActors(map);
    map.flushPending(0);
    map.getDependencyPaths().push_back(Path(demo::TitleTemplatePath));
    return writeRecord(map);
}

// A spot's template: a node of the path with its links, the spot of the
// kind given and a lamp's quad tinted by the colour given.
std::vector<u8> worldMapSpotTemplateBytes(TemplateActorComponent* spot, const Color& tint) {
    TextureGraphicComponent_Template* lamp = TextureGraphicComponent_Template::CreateNewObjectStatic();
    lamp->m_texture = Path(demo::LampTexturePath);
    lamp->m_color = tint;
    return templateBytes(Pickable::UpdateType_CellEnabled,
                         {TrajectoryNodeComponent_Template::CreateNewObjectStatic(),
                          LinkComponent_Template::CreateNewObjectStatic(), spot, lamp});
}

// A level spot: a full lamp.
std::vector<u8> worldMapSpotTemplateBytes() {
    return worldMapSpotTemplateBytes(Bor_WM_LevelSpotComponent_Template::CreateNewObjectStatic());
}

// The world's spot: a lamp tinted blue.
std::vector<u8> worldMapWorldSpotTemplateBytes() {
    return worldMapSpotTemplateBytes(Bor_WM_WorldSpotComponent_Template::CreateNewObjectStatic(),
                                     Color(0.4f, 0.6f, 1.f, 1.f));
}

// A mid spot, where the leader may stop between two levels: a lamp tinted
// green.
std::vector<u8> worldMapMidSpotTemplateBytes() {
    Bor_WM_SpotComponent_Template* mid = Bor_WM_SpotComponent_Template::CreateNewObjectStatic();
    mid->m_isMid = 1;
    return worldMapSpotTemplateBytes(mid, Color(0.5f, 1.f, 0.5f, 1.f));
}

// A node between the spots: the walker's texture, a quarter turned.
std::vector<u8> worldMapNodeTemplateBytes() {
    TextureGraphicComponent_Template* look = TextureGraphicComponent_Template::CreateNewObjectStatic();
    look->m_texture = Path(demo::WalkerTexturePath);
    look->m_rotationZ = Angle(0.78539816f);
    return templateBytes(Pickable::UpdateType_CellEnabled, {TrajectoryNodeComponent_Template::CreateNewObjectStatic(),
                                                            LinkComponent_Template::CreateNewObjectStatic(), look});
}

// The players' character on the world map: the hero's look, the world-map
// controller (the leader starts on the first level's spot and walks the
// path; the others follow in single file) and the camera's subject box.
std::vector<u8> worldMapCharacterTemplateBytes() {
    Bor_WM_ControllerComponent_Template* controller = Bor_WM_ControllerComponent_Template::CreateNewObjectStatic();
    controller->m_leadAbilityTemplate.m_defaultSpotPath =
        String8((std::string(DemoWorldMapPath) + "|" + DemoWMFirstSpotName).c_str());
    controller->m_leadAbilityTemplate.m_walkSpeed = DemoWMWalkSpeed;
    controller->m_leadAbilityTemplate.m_runSpeed = 2.f * DemoWMWalkSpeed;
    controller->m_leadAbilityTemplate.m_zOffset = DemoWMCharacterDepth;
    // At a spot the followers stand in a row behind the leader.
    for (u32 i = 1; i <= wmlead::FollowerSlots; ++i)
        controller->m_leadAbilityTemplate.m_followerOffsets.push_back(Vec3d(-DemoWMFormationStep * f32(i), 0.f, 0.f));
    return templateBytes(Pickable::UpdateType_CellEnabled, {heroAnim(), controller, heroCameraSubject()});
}

} // namespace demowriter
} // namespace tools
} // namespace ZOK
