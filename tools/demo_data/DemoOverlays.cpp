/*
 * Provides the demo's on-screen overlays in two halves that must agree: serialized actor
 * templates, and the scene actors that refer to them by path. files() yields the templates with
 * their paths, and the place functions put matching actors into the world map, the loading map or
 * a level. The rest adjusts the game configuration so that the second level has a Brizzle
 * threshold, and supplies the sentences the overlays show. The shared path, name and text id
 * constants hold these parts together.
 */
#include "tools/demo_data/DemoOverlays.h"

#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LocalisationManager.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoScoreDisplay.h"
#include "game/hud/Bor_LevelTitleComponent.h"
#include "game/hud/Bor_LoadNotificationComponent.h"
#include "game/hud/Bor_ScoreBoardComponent.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/worldmap/Bor_WMContentUnlockComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/ui/InGameTextComponent.h"
#include "gameplay/ui/SimpleTextComponent.h"
#include "gameplay/ui/UITextBox.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWorldMap.h"
#include "tools/demo_data/sections/cage/DemoCageData.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace demooverlays {

namespace {

// The announcer: a 2D text box showing the sentence of the first level
// kind (the only kind the demo's levels are of) while the panel is up, its
// text line, and no icon actor. It starts disabled: the world-map unlock
// sequence enables it once the counters have counted, and puts it away.
std::vector<u8> announcerBytes() {
    Bor_WMContentUnlockComponent_Template* t = Bor_WMContentUnlockComponent_Template::CreateNewObjectStatic();
    // The same text id is set on the placed line in placeWorldMapActors and given its wording in
    // addTexts, so the three have to change together.
    t->m_levelKind0Sentence = LocalisationId(UnlockSentenceTextId);
    // The text box takes the panel's scale for its text: about 1 on the
    // demo's screen (812 x 456, against the ratio's 1280 x 720).
    t->m_panelScale = Vec2d(1280.f / 812.f, 720.f / 456.f);
    UITextBox_Template* box = UITextBox_Template::CreateNewObjectStatic();
    box->m_fontPath = Path(demo::TitleFontPath);
    box->m_alignment = 1;
    box->m_centerVertically = 1;
    // Text size and box dimensions are repeated on the SimpleTextComponent in placeWorldMapActors;
    // change both places to keep them equal.
    box->m_textSize = 16.f;
    box->m_boxWidth = 1280.f;
    box->m_boxHeight = 64.f;
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    tpl.setStartsDisabled(1);
    // The list type is spelled out because the elements are pointers to different classes, from
    // which a plain braced list could not deduce a common type. The components go in the same
    // order as on the placed actor.
    for (TemplateActorComponent* c :
         std::initializer_list<TemplateActorComponent*>{box, SimpleTextComponent_Template::CreateNewObjectStatic(),
                                                        InGameTextComponent_Template::CreateNewObjectStatic(), t})
        tpl.add(c);
    return tpl.bytes();
}

// The level title: a text line the loading screen sets and plays.
std::vector<u8> levelTitleBytes() {
    return demorecords::templateBytes({InGameTextComponent_Template::CreateNewObjectStatic(),
                                       Bor_LevelTitleComponent_Template::CreateNewObjectStatic()});
}

// The load notification: 24 pixels of a 1280 x 720 screen. It starts
// disabled: the game shows it while a load keeps the players waiting.
std::vector<u8> loadNotificationBytes() {
    Bor_LoadNotificationComponent_Template* t = Bor_LoadNotificationComponent_Template::CreateNewObjectStatic();
    t->m_size = Vec2d(24.f, 24.f);
    // The writer is used directly here, as for the announcer, because the update type and the
    // disabled start have to be set besides the components.
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    tpl.setStartsDisabled(1);
    tpl.add(t);
    return tpl.bytes();
}

// Creates an actor from a template path, gives it its name, position and components, and registers
// it in the scene. It does not add the path to the scene's dependencies; that is left to the
// callers. The name matters beyond display, since the HUD's child link finds the score display by
// it.
Actor* place(Scene& scene, const char* name, const char* path, const Vec3d& pos,
             std::initializer_list<ActorComponent*> components) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(path));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(pos);
    for (ActorComponent* c : components)
        actor->addComponent(c);
    // Registration comes last, so the scene receives an actor that already has its template, name,
    // position and components.
    scene.registerPickable(actor);
    return actor;
}

// The level's HUD actor: the score board, whose one element (child link 0)
// is the Brizzle and teeth counters; no menu of its own.
std::vector<u8> hudBytes() {
    return demorecords::templateBytes(
        {LinkComponent_Template::CreateNewObjectStatic(), Bor_ScoreBoardComponent_Template::CreateNewObjectStatic()});
}

} // namespace

// Pairs each template's bytes with the path under which actors refer to it. A new overlay needs an
// entry here as well as a place call using the same path constant.
std::vector<File> files() {
    std::vector<File> out;
    out.push_back({demo::ScoreDisplayTemplatePath, democage::scoreDisplayBytes()});
    out.push_back({AnnouncerTemplatePath, announcerBytes()});
    out.push_back({LevelTitleTemplatePath, levelTitleBytes()});
    out.push_back({LoadNotificationTemplatePath, loadNotificationBytes()});
    out.push_back({HudTemplatePath, hudBytes()});
    return out;
}

void placeWorldMapActors(Scene& map) {
    // The empty list means no instance components are attached here; this actor's setup comes from
    // its template.
    place(map, demo::ScoreDisplayName, demo::ScoreDisplayTemplatePath,
          Vec3d(demo::ScoreDisplayScreenX, demo::ScoreDisplayScreenY, 0.f), {});
    Bor_WMContentUnlockComponent* announcer = Bor_WMContentUnlockComponent::CreateNewObjectStatic();
    // The announcer component has its own screen position, separate from the actor position passed
    // to place below, which is the same as the score display's.
    announcer->m_screenPos = Vec2d(AnnouncerScreenX, AnnouncerScreenY);
    SimpleTextComponent* line = SimpleTextComponent::CreateNewObjectStatic();
    line->m_lineId = LocalisationId(UnlockSentenceTextId);
    line->m_textSize = 16.f;
    line->m_textColor = Color(1.f, 0.95f, 0.5f, 1.f);
    line->m_width = 1280.f;
    line->m_height = 64.f;
    place(map, AnnouncerName, AnnouncerTemplatePath, Vec3d(demo::ScoreDisplayScreenX, demo::ScoreDisplayScreenY, 0.f),
          {UITextBox::CreateNewObjectStatic(), line, InGameTextComponent::CreateNewObjectStatic(), announcer});
}

// Unlike the loading map and level functions, placeWorldMapActors leaves the scene's dependency
// list alone. These are the templates of the two actors it places, for the caller to register;
// keep the list in step with that function.
std::vector<const char*> worldMapDependencyPaths() { return {demo::ScoreDisplayTemplatePath, AnnouncerTemplatePath}; }

void placeLoadingMapActors(Scene& map) {
    // The position is derived from the demo title's, 40 units further along y, so the level title
    // follows if that title is moved.
    place(map, LevelTitleName, LevelTitleTemplatePath, Vec3d(demo::TitleScreenX, demo::TitleScreenY + 40.f, 0.f), {});
    map.getDependencyPaths().push_back(Path(LevelTitleTemplatePath));
}

void placeLevelActors(Scene& level) {
    Bor_LoadNotificationComponent* notification = Bor_LoadNotificationComponent::CreateNewObjectStatic();
    notification->m_screenPos = Vec2d(0.9f, 0.85f);
    place(level, LoadNotificationName, LoadNotificationTemplatePath, Vec3d(0.f, 0.f, 0.f), {notification});
    level.getDependencyPaths().push_back(Path(LoadNotificationTemplatePath));
    // The link holds only the score display's name. That actor is not placed by this function, so
    // the level has to get one under the same name from elsewhere. It must stay the first child,
    // since the score board takes its element from link 0.
    LinkComponent* elements = LinkComponent::CreateNewObjectStatic();
    elements->getChildren().push_back(ChildEntry(ObjectPath(demo::ScoreDisplayName)));
    place(level, HudName, HudTemplatePath, Vec3d(0.f, 0.f, 0.f),
          {elements, Bor_ScoreBoardComponent::CreateNewObjectStatic()});
    level.getDependencyPaths().push_back(Path(HudTemplatePath));
}

// Gives the second demo level a kind and a Brizzle threshold, then adds a mission of that same
// kind. The kind is the one whose sentence the announcer template sets. Call it once per
// configuration: each further call would append another mission.
void unlockSecondLevelByBrizzles(Bor_GameManagerConfig_Template& config) {
    const StringID kind(Bor_WMContentUnlockComponent::LevelKind0);
    // Iterating by reference makes the edits land in the config itself. Every map carrying the tag
    // is changed, and with no match the maps stay as they were.
    for (MapConfig& map : config.m_maps)
        if (map.m_tag == StringID(tools::DemoSecondLevelTag)) {
            map.m_mapType = kind;
            map.m_minBrizzles = SecondLevelBrizzles;
        }
    // The level's mission (its medal slots, its thresholds) is the demo's.
    if (!config.m_missions.empty()) {
        // Works on a copy, so the first mission keeps its own type and the new entry differs from
        // it only in type. With an empty mission list there is nothing to copy and none is added.
        MissionConfig mission = config.m_missions[0];
        mission.m_type = kind;
        config.m_missions.push_back(mission);
    }
}

// Registers three texts, the unlock sentence and two titles, in six languages each. Texts are
// keyed by language and id, so a new text needs one call per language, and a new language needs
// all three ids.
void addTexts(Localisation_Template& texts) {
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(UnlockSentenceTextId), String("A new level is open!"));
    texts.setText(ZOK_LANGUAGE_FRENCH, LocalisationId(UnlockSentenceTextId), String("Un nouveau niveau est ouvert !"));
    texts.setText(ZOK_LANGUAGE_GERMAN, LocalisationId(UnlockSentenceTextId), String("Ein neues Level ist offen!"));
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(SecondLevelTitleTextId), String("Second demo level"));
    texts.setText(ZOK_LANGUAGE_FRENCH, LocalisationId(SecondLevelTitleTextId),
                  String("Second niveau de demonstration"));
    texts.setText(ZOK_LANGUAGE_GERMAN, LocalisationId(SecondLevelTitleTextId), String("Zweites Demo-Level"));
    texts.setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(WorldMapTitleTextId), String("The world map"));
    texts.setText(ZOK_LANGUAGE_FRENCH, LocalisationId(WorldMapTitleTextId), String("La carte du monde"));
    texts.setText(ZOK_LANGUAGE_GERMAN, LocalisationId(WorldMapTitleTextId), String("Die Weltkarte"));
    texts.setText(ZOK_LANGUAGE_SPANISH, LocalisationId(UnlockSentenceTextId), String("Un nuevo nivel esta abierto!"));
    texts.setText(ZOK_LANGUAGE_SPANISH, LocalisationId(SecondLevelTitleTextId),
                  String("Segundo nivel de demostracion"));
    texts.setText(ZOK_LANGUAGE_SPANISH, LocalisationId(WorldMapTitleTextId), String("El mapa del mundo"));
    texts.setText(ZOK_LANGUAGE_ITALIAN, LocalisationId(UnlockSentenceTextId), String("Un nuovo livello e aperto!"));
    texts.setText(ZOK_LANGUAGE_ITALIAN, LocalisationId(SecondLevelTitleTextId), String("Secondo livello dimostrativo"));
    texts.setText(ZOK_LANGUAGE_ITALIAN, LocalisationId(WorldMapTitleTextId), String("La mappa del mondo"));
    texts.setText(ZOK_LANGUAGE_DUTCH, LocalisationId(UnlockSentenceTextId), String("Een nieuw niveau is open!"));
    texts.setText(ZOK_LANGUAGE_DUTCH, LocalisationId(SecondLevelTitleTextId), String("Tweede demoniveau"));
    texts.setText(ZOK_LANGUAGE_DUTCH, LocalisationId(WorldMapTitleTextId), String("De wereldkaart"));
}

} // namespace demooverlays
} // namespace ZOK
