// The world map's scene, the first world's loading map, and the world map's spot, node and
// character templates.
#include "tools/demo_data/DemoDataWriterInternal.h"

#include "game/bosses/Bor_CrystalKingAIComponent.h"
#include "game/hazards/Bor_ActivationSequenceVisualComponent.h"
#include "game/worldmap/Bor_WM_BonusLevelSpotComponent.h"

namespace ZOK {
namespace tools {
namespace demowriter {

namespace {

// A spot's three decorations, placed about it and linked from its link
// component under their tags.
void placeSpotDecorations(Scene& map, LinkComponent& link, const char* spot, const Vec3d& pos) {
    struct Decoration {
        const char* suffix;
        const char* templatePath;
        const char* tag;
        Vec3d offset;
        f32 scale;
    } decorations[] = {
        {DemoWMVisualSuffix, DemoWMVisualTemplatePath, "Visual", Vec3d(0.f, 0.7f, 0.01f), 0.3f},
        {DemoWMFogSuffix, DemoWMFogTemplatePath, "fog", Vec3d(0.f, 0.f, 0.02f), 1.2f},
        {DemoWMFxSuffix, DemoWMFxTemplatePath, "Fx", Vec3d(0.f, 1.1f, 0.01f), 0.3f},
    };
    for (const Decoration& d : decorations) {
        const std::string name = std::string(spot) + d.suffix;
        Actor* actor = placeActor(map, name.c_str(), d.templatePath, pos + d.offset, {});
        actor->setLocalInitialScale(Vec2d(d.scale, d.scale));
        link.getChildren().push_back(ChildEntry(ObjectPath(name.c_str())));
        link.getChildren().back().addTag(StringID(d.tag), String8("1"));
    }
}

// The crystal king and its three partners, linked under their tags.
void placeCrystalKing(Scene& map) {
    const Vec3d king(DemoWMKingX, DemoWMKingY, 0.f);
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    struct Partner {
        const char* name;
        u32 tag;
        const char* templatePath;
        Vec3d offset;
        f32 scale;
    } partners[] = {
        {"crystal_king_figure", Bor_CrystalKingAIComponent::FigureTag, DemoWMFxTemplatePath, Vec3d(0.f, -0.7f, 0.01f),
         0.3f},
        {"crystal_king_target", Bor_CrystalKingAIComponent::TargetTag, DemoWMVisualTemplatePath, Vec3d(3.4f, 1.2f, 0.f),
         0.4f},
        {"crystal_king_seal", Bor_CrystalKingAIComponent::SealTag, DemoWMKingSealTemplatePath, Vec3d(-1.f, -1.f, 0.f),
         1.f},
    };
    for (const Partner& p : partners) {
        Actor* actor = placeActor(map, p.name, p.templatePath, king + p.offset, {});
        actor->setLocalInitialScale(Vec2d(p.scale, p.scale));
        link->getChildren().push_back(ChildEntry(ObjectPath(p.name)));
        link->getChildren().back().addTag(StringID(p.tag), String8("1"));
    }
    Actor* actor = placeActor(map, DemoWMKingName, DemoWMKingTemplatePath, king, {link});
    actor->setLocalInitialScale(Vec2d(0.6f, 0.6f));
}

// A decoration: a lamp's quad in the colour given.
std::vector<u8> decorationTemplateBytes(const Color& tint) {
    TextureGraphicComponent_Template* quad = TextureGraphicComponent_Template::CreateNewObjectStatic();
    quad->m_texture = Path(demo::LampTexturePath);
    quad->m_color = tint;
    return templateBytes(Pickable::UpdateType_CellEnabled, {quad});
}

} // namespace

// The world map: the world's spot, the two level spots and the mid spot
// (lamps) along a path with two nodes (small quads), the link into the mid
// spot a jump; a ground frieze under them, a checkpoint on the first level's
// spot and the camera.
// With --doors, the room the leader enters and leaves beside them, and
// its costumes.
// With bonus (--worldmap), a branch below the first level's spot to the
// bonus-level spot, and the world recap.
std::vector<u8> worldMapSceneBytes(bool room, bool bonus) {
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
        if (bonus && i == DemoWMFirstSpotPlace)
            demoworldmap::linkBranch(*link);
        const Vec3d pos(DemoWMPlaceX[i], DemoWMPlaceY[i], 0.f);
        const bool isSpot = tags[i] || i == 0 || std::strcmp(names[i], DemoWMMidSpotName) == 0;
        if (isSpot)
            placeSpotDecorations(map, *link, names[i], pos);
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
    // The crystal king beside the first level's spot (the default road's
    // map only).
    if (!room && !bonus)
        placeCrystalKing(map);
    // The requirement sign beside the second level's spot.
    const Vec3d second(DemoWMPlaceX[DemoWMPlaceCount - 1], DemoWMPlaceY[DemoWMPlaceCount - 1], 0.f);
    Bor_WM_PanelComponent* panel = Bor_WM_PanelComponent::CreateNewObjectStatic();
    panel->setLevelTag(StringID(DemoSecondLevelTag));
    placeActor(map, DemoWMSignName, DemoWMSignTemplatePath, second + Vec3d(DemoWMSignOffsetX, DemoWMSignOffsetY, 0.f),
               {panel});
    // The statistics board, at the top left of the screen.
    placeActor(map, DemoWMStatsName, DemoWMStatsTemplatePath, Vec3d(DemoWMStatsScreenX, DemoWMStatsScreenY, 0.f), {});
    // The new-content marker and the actor the room change shows and hides.
    placeActor(map, DemoWMMarkerName, DemoWMMarkerTemplatePath, Vec3d(0.f, 0.f, 0.f), {});
    placeActor(map, DemoWMShowName, DemoWMShowTemplatePath, Vec3d(0.f, 0.f, 0.f), {});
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
    if (bonus)
        demoworldmap::placeActors(map, DemoWMNodeTemplatePath);
    map.flushPending(0);
    for (const char* t :
         {DemoWMSpotTemplatePath, DemoWMWorldSpotTemplatePath, DemoWMMidSpotTemplatePath, DemoWMNodeTemplatePath,
          demo::CheckpointTemplatePath, demo::CameraTemplatePath, DemoWMVisualTemplatePath, DemoWMFogTemplatePath,
          DemoWMFxTemplatePath, DemoWMSignTemplatePath, DemoWMSignTextTemplatePath, DemoWMMarkerTemplatePath,
          DemoWMShowTemplatePath, DemoWMStatsTemplatePath, DemoWMStatsTextTemplatePath})
        map.getDependencyPaths().push_back(Path(t));
    if (!room && !bonus)
        for (const char* t : {DemoWMKingTemplatePath, DemoWMKingSealTemplatePath})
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
    // The sequence driver, linked to its short looping sequence.
    LinkComponent* link = LinkComponent::CreateNewObjectStatic();
    link->getChildren().push_back(ChildEntry(ObjectPath(DemoLoadingSequenceName)));
    placeActor(map, DemoLoadingDriverName, DemoLoadingDriverTemplatePath, Vec3d(0.f, 0.f, 0.f), {link});
    placeActor(map, DemoLoadingSequenceName, DemoLoadingSequenceTemplatePath, Vec3d(0.f, 0.f, 0.f),
               {SequencePlayerComponent::CreateNewObjectStatic()});
    map.flushPending(0);
    for (const char* t : {demo::TitleTemplatePath, DemoLoadingDriverTemplatePath, DemoLoadingSequenceTemplatePath})
        map.getDependencyPaths().push_back(Path(t));
    return writeRecord(map);
}

// A spot's template: a node of the path with its links, the spot of the
// kind given and a lamp's quad tinted by the colour given.
std::vector<u8> worldMapSpotTemplateBytes(TemplateActorComponent* spot, const Color& tint) {
    TextureGraphicComponent_Template* lamp = TextureGraphicComponent_Template::CreateNewObjectStatic();
    lamp->m_texture = Path(demo::LampTexturePath);
    lamp->m_color = tint;
    // Its footpaths: strips of the walker's texture, grown at the demo's
    // open speed, behind the spots and nodes.
    Bor_WM_FootpathComponent_Template* path = Bor_WM_FootpathComponent_Template::CreateNewObjectStatic();
    path->m_openSpeed = DemoWMPathOpenSpeed;
    path->m_fadeTime = DemoWMPathFadeTime;
    path->m_rendererParam = DemoWMPathDepth;
    path->m_tangentLength = 0.5f;
    path->m_rendererTemplate.m_texture = Path(demo::WalkerTexturePath);
    path->m_rendererTemplate.m_startWidth = path->m_rendererTemplate.m_midWidth = path->m_rendererTemplate.m_endWidth =
        0.25f;
    path->m_rendererTemplate.m_startAlpha = path->m_rendererTemplate.m_endAlpha = 1.f;
    path->m_rendererTemplate.m_fadeInLength = path->m_rendererTemplate.m_fadeOutLength = 0.1f;
    return templateBytes(Pickable::UpdateType_CellEnabled,
                         {TrajectoryNodeComponent_Template::CreateNewObjectStatic(),
                          LinkComponent_Template::CreateNewObjectStatic(), spot, lamp, path});
}

// The spots' decorations, the sign, its text, the marker and the shown
// actor.
void addWorldMapDecorationFiles(std::vector<DemoWMFile>& files) {
    files.push_back({DemoWMVisualTemplatePath, decorationTemplateBytes(Color(1.f, 1.f, 1.f, 1.f))});
    files.push_back({DemoWMFogTemplatePath, decorationTemplateBytes(Color(0.5f, 0.5f, 0.6f, 0.8f))});
    files.push_back({DemoWMFxTemplatePath, decorationTemplateBytes(Color(1.f, 1.f, 0.3f, 1.f))});
    UITextBoxesComponent_Template* boxes = UITextBoxesComponent_Template::CreateNewObjectStatic();
    UITextField field;
    field.m_actorPath = Path(DemoWMSignTextTemplatePath);
    field.m_textSize = 16.f;
    field.m_name = StringID(DemoWMSignLine);
    boxes->m_fields.push_back(field);
    Bor_WM_PanelComponent_Template* panel = Bor_WM_PanelComponent_Template::CreateNewObjectStatic();
    panel->m_textLineId = StringID(DemoWMSignLine);
    panel->m_iconActorPath = Path(DemoWMFxTemplatePath);
    files.push_back({DemoWMSignTemplatePath, templateBytes(Pickable::UpdateType_CellEnabled, {boxes, panel})});
    UITextBox_Template* text = titleBox();
    text->m_textSize = 16.f;
    text->m_boxWidth = 160.f;
    text->m_boxHeight = 24.f;
    files.push_back({DemoWMSignTextTemplatePath, templateBytes(Pickable::UpdateType_CellEnabled, {text})});
    // The statistics board and its text boxes.
    Bor_WM_GameStatsComponent_Template* stats = Bor_WM_GameStatsComponent_Template::CreateNewObjectStatic();
    stats->m_textActorPath = Path(DemoWMStatsTextTemplatePath);
    stats->m_textSize = 16.f;
    stats->m_textColor = Color(1.f, 0.95f, 0.5f, 1.f);
    for (u32 i = 0; i < Bor_WM_GameStatsComponent::FieldCount; ++i)
        stats->m_offsets.push_back(Vec2d(DemoWMStatsFieldStep * f32(i), 0.f));
    files.push_back({DemoWMStatsTemplatePath, templateBytes(Pickable::UpdateType_CellEnabled, {stats})});
    UITextBox_Template* statText = titleBox();
    statText->m_textSize = 16.f;
    statText->m_boxWidth = 48.f;
    statText->m_boxHeight = 24.f;
    // A spawned box has no text of its own, and the board only replaces a
    // box's text 0: the simple text gives each box its one (empty) text as
    // it becomes active, which the board's numbers then replace.
    files.push_back({DemoWMStatsTextTemplatePath,
                     templateBytes(Pickable::UpdateType_CellEnabled,
                                   {statText, SimpleTextComponent_Template::CreateNewObjectStatic()})});
    // The crystal king: a lamp tinted cyan, its links and its mind (its
    // level demo_level; beams of the lamp's texture, scrolling, the first
    // up and to the left, the second toward its target); its seal, the
    // slot of an activation sequence.
    TextureGraphicComponent_Template* crystal = TextureGraphicComponent_Template::CreateNewObjectStatic();
    crystal->m_texture = Path(demo::LampTexturePath);
    crystal->m_color = Color(0.4f, 1.f, 1.f, 1.f);
    Bor_CrystalKingAIComponent_Template* king = Bor_CrystalKingAIComponent_Template::CreateNewObjectStatic();
    king->m_levelSpot = StringID("demo_level");
    king->m_texturePath = Path(demo::LampTexturePath);
    king->m_textureLength = 1.f;
    king->m_origin = Vec3d(0.f, 0.2f, 0.f);
    king->m_beamVector = Vec3d(-1.2f, 2.4f, 0.f);
    king->m_beamOuterWidth = 0.7f;
    king->m_beamInnerWidth = 0.35f;
    king->m_targetBeamOriginWidth = 0.45f;
    king->m_targetBeamTargetWidth = 0.25f;
    king->m_scrollSpeed = 0.8f;
    king->m_beamDepth = -0.01f;
    king->m_targetBeamDepth = -0.01f;
    files.push_back(
        {DemoWMKingTemplatePath, templateBytes(Pickable::UpdateType_CellEnabled,
                                               {crystal, LinkComponent_Template::CreateNewObjectStatic(), king})});
    Bor_ActivationSequenceVisualComponent_Template* seal =
        Bor_ActivationSequenceVisualComponent_Template::CreateNewObjectStatic();
    seal->m_texturePath = Path(demo::LampTexturePath);
    files.push_back({DemoWMKingSealTemplatePath, templateBytes(Pickable::UpdateType_CellEnabled, {seal})});
    files.push_back({DemoWMMarkerTemplatePath, templateBytes(Pickable::UpdateType_CellEnabled,
                                                             {Bor_WM_NewComponent_Template::CreateNewObjectStatic()})});
    files.push_back({DemoWMShowTemplatePath, templateBytes(Pickable::UpdateType_CellEnabled,
                                                           {Bor_WM_ShowComponent_Template::CreateNewObjectStatic()})});
    // The loading map's driver and its sequence.
    files.push_back({DemoLoadingDriverTemplatePath,
                     templateBytes(Pickable::UpdateType_CellEnabled,
                                   {LinkComponent_Template::CreateNewObjectStatic(),
                                    Bor_WM_LoadingScreenComponent_Template::CreateNewObjectStatic()})});
    SequencePlayerComponent_Template* score = SequencePlayerComponent_Template::CreateNewObjectStatic();
    Label_evtTemplate* span = Label_evtTemplate::CreateNewObjectStatic();
    span->m_startFrame = 0;
    span->m_length = DemoLoadingScoreFrames;
    span->m_label = "loading";
    score->addEvent(span);
    PlayLoop_evtTemplate* loop = PlayLoop_evtTemplate::CreateNewObjectStatic();
    loop->m_startFrame = 0;
    loop->m_length = DemoLoadingLoopFrames;
    loop->m_channel = "LoadingScreen";
    loop->computeChannelID();
    score->addEvent(loop);
    files.push_back({DemoLoadingSequenceTemplatePath, templateBytes(Pickable::UpdateType_CellEnabled, {score})});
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

// The bonus-level spot (--worldmap): a lamp tinted violet.
std::vector<u8> worldMapBonusSpotTemplateBytes() {
    return worldMapSpotTemplateBytes(demoworldmap::bonusSpotTemplate(), Color(0.8f, 0.5f, 1.f, 1.f));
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
