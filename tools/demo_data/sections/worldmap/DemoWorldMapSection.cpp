#include "tools/demo_data/sections/worldmap/DemoWorldMapSection.h"

#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/math/Color.h"
#include "core/string/String.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/SubAnim.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LocalisationManager.h"
#include "game/demo/DemoLevel.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/worldmap/Bor_WM_BonusLevelSpotComponent.h"
#include "game/worldmap/Bor_WM_LevelRecapComponent.h"
#include "game/worldmap/Bor_WM_WorldRecapComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/DemoWorldMap.h"
#include "tools/demo_data/sections/talk/DemoTalk.h"

namespace ZOK {
namespace demoworldmap {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

// The walker's figure drawn in the screen's pass, its walk looping: the
// recap's elements (whose inputs and alpha the level recap sets).
AnimatedComponent_Template* screenLook(const Color& tint) {
    AnimatedComponent_Template* t = AnimatedComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    t->m_useBase = 0;
    t->m_defaultColor = tint;
    t->m_draw2D = 1;
    SubAnim_Template sub;
    sub.m_name = StringID(demowalker::WalkName);
    sub.m_trackPath = Path(demowalker::TrackFile);
    sub.m_loop = 1;
    t->m_subAnimSet.m_subAnims.push_back(sub);
    AnimTreeNodePlayAnim_Template* play = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
    play->m_name = sub.m_name;
    play->m_animationName = sub.m_name;
    t->m_tree.m_nodes.push_back(play);
    t->m_defaultAnim = sub.m_name;
    return t;
}

// The recap's background: the walker's figure in dark blue, drawn in the
// screen's pass, widened by the recap to its levels; its body bone is the
// anchor the elements stand at.
std::vector<u8> recapBytes() {
    AnimLightComponent_Template* panel = demowalker::animTemplate(Color(0.15f, 0.2f, 0.45f, 0.9f));
    panel->m_draw2D = 1;
    Bor_WM_WorldRecapComponent_Template* recap = Bor_WM_WorldRecapComponent_Template::CreateNewObjectStatic();
    recap->m_levelRecapPath = Path(ElementTemplatePath);
    recap->m_panelHeight = 200.f;
    recap->m_panelWidth = 800.f;
    recap->m_rowWidth = 1800.f;
    recap->m_elementScale = 120.f;
    recap->m_bottomOffset = 40.f;
    recap->m_fadeDuration = 0.3f;
    recap->m_anchorBone = StringID(AnchorBone);
    return templateBytes({panel, RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), recap});
}

std::vector<u8> elementBytes() {
    return templateBytes({screenLook(Color(1.f, 0.85f, 0.3f, 1.f)),
                          RenderSimpleAnimComponent_Template::CreateNewObjectStatic(),
                          Bor_WM_LevelRecapComponent_Template::CreateNewObjectStatic()});
}

// The gate: a lamp's quad in red.
std::vector<u8> gateBytes() {
    TextureGraphicComponent_Template* quad = TextureGraphicComponent_Template::CreateNewObjectStatic();
    quad->m_texture = Path(demo::LampTexturePath);
    quad->m_color = Color(1.f, 0.3f, 0.3f, 1.f);
    return templateBytes({quad});
}

// The camera modifier the spot pauses except while the leader stands
// there: its zone (the actor's box, CameraZoneWidth by CameraZoneHeight
// round the spot) holds the world map's camera inside its edges, which
// also caps the camera's distance at what shows the zone's width. The
// zone's size is what puts the camera at a distance: at the actor's unit
// scale the cap was a quarter of a unit, inside the camera's near plane,
// and the whole world map's view went blank while the leader stood there.
std::vector<u8> cameraBytes() { return templateBytes({CameraModifierComponent_Template::CreateNewObjectStatic()}); }

ChildEntry tagged(const char* name, const char* tag, const char* value) {
    ChildEntry entry{ObjectPath(name)};
    entry.addTag(StringID(tag), String8(value));
    return entry;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({GateTemplatePath, gateBytes()});
    out.push_back({CameraTemplatePath, cameraBytes()});
    out.push_back({ElementTemplatePath, elementBytes()});
    out.push_back({RecapTemplatePath, recapBytes()});
    return out;
}

Bor_WM_BonusLevelSpotComponent_Template* bonusSpotTemplate() {
    Bor_WM_BonusLevelSpotComponent_Template* t = Bor_WM_BonusLevelSpotComponent_Template::CreateNewObjectStatic();
    t->m_bubbleActorPath = Path(demotalk::HatBubbleTemplatePath);
    t->m_panelActorPath = Path(tools::DemoWMSignTemplatePath);
    t->m_panelOffset = Vec3d(tools::DemoWMSignOffsetX, tools::DemoWMSignOffsetY, 0.f);
    for (u32 id : OpenLineIds)
        t->m_openSentences.push_back(LocalisationId(id));
    for (u32 id : LockedLineIds)
        t->m_lockedSentences.push_back(LocalisationId(id));
    return t;
}

void linkBranch(LinkComponent& firstSpotLink) {
    firstSpotLink.getChildren().push_back(ChildEntry(ObjectPath(BranchNodeName)));
}

void placeActors(Scene& map, const char* nodeTemplatePath) {
    LinkComponent* toBonus = LinkComponent::CreateNewObjectStatic();
    toBonus->getChildren().push_back(ChildEntry(ObjectPath(BonusName)));
    demoplace::actor(map, BranchNodeName, nodeTemplatePath, Vec2d(BranchNodeX, BranchNodeY), {toBonus});
    LinkComponent* links = LinkComponent::CreateNewObjectStatic();
    links->getChildren().push_back(tagged(GateName, wmbonus::BlockerLinkTag, ""));
    links->getChildren().push_back(tagged(CameraName, wmbonus::CameraLinkTag, "true"));
    Bor_WM_BonusLevelSpotComponent* bonus = Bor_WM_BonusLevelSpotComponent::CreateNewObjectStatic();
    bonus->setTag(StringID(BonusTag));
    bonus->setBubbleOffset(Vec2d(0.f, BubbleOffsetY));
    bonus->setBubbleDepthOffset(0.05f);
    actor(map, BonusName, BonusTemplatePath, Vec2d(BonusX, BonusY), {links, bonus});
    actor(map, GateName, GateTemplatePath, Vec2d(BonusX + GateOffsetX, BonusY))
        ->setLocalInitialScale(Vec2d(0.4f, 0.8f));
    actor(map, CameraName, CameraTemplatePath, Vec2d(BonusX, BonusY))
        ->setLocalInitialScale(Vec2d(CameraZoneWidth, CameraZoneHeight));
    actor(map, RecapName, RecapTemplatePath, Vec2d(0.f, 0.f));
    for (const char* t : {BonusTemplatePath, GateTemplatePath, CameraTemplatePath, RecapTemplatePath,
                          ElementTemplatePath, demotalk::HatBubbleTemplatePath, demotalk::TextTemplatePath})
        map.getDependencyPaths().push_back(Path(t));
}

void addMaps(Bor_GameManagerConfig_Template& config, const char* mapPath) {
    for (MapConfig& map : config.m_maps) {
        if (map.m_tag == StringID(tools::DemoWMMidSpotName))
            map.m_worldTag = StringID();
        // The world the new game plays in is entered: its spot shows the
        // recap (an open world, never entered, shows none).
        if (map.m_tag == GameIds::FirstWorldTag)
            map.m_defaultState = Spot_Started;
        // The second level asks for a Brizzle (as with --cage): locked once
        // its path opens, its recap element at half alpha.
        if (map.m_tag == StringID(tools::DemoSecondLevelTag))
            map.m_minBrizzles = 1;
    }
    MapConfig bonus;
    bonus.m_tag = StringID(BonusTag);
    bonus.m_worldTag = StringID(BonusWorldTag);
    bonus.m_mapType = GameIds::DefaultMissionType;
    bonus.m_path = Path(mapPath);
    bonus.m_minBrizzles = MinBrizzles;
    config.m_maps.push_back(bonus);
}

void addTexts(Localisation_Template& texts) {
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(OpenLineIds[0]), String("The bonus level is open!"));
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(LockedLineIds[0]), String("Five Brizzles open this gate."));
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(LockedLineIds[1]), String("Come back with more Brizzles."));
}

std::string padScript() {
    return "# the world map (demo_data --worldmap)\n"
           "# Once the paths have opened, the stick left walks the leader onto the world's\n"
           "# spot, where the recap opens; the stick right walks it back onto the first\n"
           "# level's spot (the recap closes), the stick down down the branch onto the\n"
           "# bonus spot, whose bubble says its first locked line, up back, down again for\n"
           "# the second line and up back onto the first level's spot.\n"
           "54000 0 wait paths open\n"
           "54100 0 stick -1 0\n"
           "54400 0 stick 0 0\n"
           "54500 0 wait recap shown\n"
           "55500 0 stick 1 0\n"
           "55800 0 stick 0 0\n"
           "55900 0 wait recap hidden\n"
           "56400 0 stick 0 -1\n"
           "56700 0 stick 0 0\n"
           "58400 0 stick 0 1\n"
           "58700 0 stick 0 0\n"
           "60200 0 stick 0 -1\n"
           "60500 0 stick 0 0\n"
           "62200 0 stick 0 1\n"
           "62500 0 stick 0 0\n"
           "64000 0 stick 0 0\n";
}

} // namespace demoworldmap
} // namespace ZOK
