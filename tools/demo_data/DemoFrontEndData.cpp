// The demo's front end: the splash and main menu maps, the menu pages, the game's 2D world,
// the skip-level offer and the menus' input maps.
#include "tools/demo_data/DemoDataWriterInternal.h"

namespace ZOK {
namespace tools {
namespace demowriter {

// --- the front end ---

// The splash map: nothing but its world (no movie: the splash moves on as
// soon as the prologue is ready).
std::vector<u8> splashMapBytes() {
    Scene splash;
    splash.flushPending(0);
    return writeRecord(splash);
}

// The intro movie's player, the game's (it tells the main menu what its
// movie does): not played on its own, and its movie is not on the disc, so
// the main menu hears at once that it ended. With --attract the movie is
// there, and PLUS skips it after its first second.
Bor_MoviePlayerComponent_Template* introMovieTemplate(bool attract) {
    Bor_MoviePlayerComponent_Template* t = Bor_MoviePlayerComponent_Template::CreateNewObjectStatic();
    t->m_movie = Path(demo::MissingIntroMoviePath);
    t->m_autoPlay = 0;
    if (attract) {
        t->m_skippable = 1;
        t->m_minTimeBeforeSkip = demo::AttractIntroSkipAfter;
    }
    return t;
}

// The attract movies' player: no movie of its own, so the attract mode runs.
Bor_MoviePlayerComponent_Template* attractMoviesTemplate() {
    Bor_MoviePlayerComponent_Template* t = Bor_MoviePlayerComponent_Template::CreateNewObjectStatic();
    t->m_autoPlay = 0;
    for (const char* movie : demo::AttractMovieNames)
        t->m_movies.push_back(String(movie));
    t->m_idleDelay = demo::AttractIdleDelay;
    t->m_betweenDelay = demo::AttractBetweenDelay;
    return t;
}

// The demo menu: the walker's figure in 2D, in the title's colour, walking,
// drawn by the simple renderer at 40 pixels a unit.
std::vector<u8> demoMenuTemplateBytes() {
    AnimLightComponent_Template* look = demowalker::animTemplate(Color(0.9f, 0.7f, 0.3f, 1.f));
    look->m_draw2D = 1;
    Bor_MenuE3Component_Template* menu = Bor_MenuE3Component_Template::CreateNewObjectStatic();
    menu->m_paths.push_back(Path(demo::MainMenuMapPath));
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    tpl.setScales(Vec2d(40.f, 40.f), Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
    tpl.add(look);
    tpl.add(RenderSimpleAnimComponent_Template::CreateNewObjectStatic());
    tpl.add(menu);
    return demorecords::writeRecord(tpl);
}

// The main-menu map: the title across the top, the intro movie's actor, the
// attract movies' and, with --attract, the demo menu's. (An animated actor
// on the map the start-up preloads meets a teardown race of the resource
// manager when the program stops during that preload, which the default
// road's start-up tests do: the demo menu keeps to its section's road.)
std::vector<u8> mainMenuMapBytes(bool attract) {
    Scene menu;
    placeActor(menu, "title", demo::TitleTemplatePath, Vec3d(demo::TitleScreenX, demo::TitleScreenY, 0.f),
               {UITextBox::CreateNewObjectStatic(), titleText()});
    placeActor(menu, "intro_movie", demo::IntroActorTemplatePath, Vec3d(0.f, 0.f, 0.f),
               {Bor_MoviePlayerComponent::CreateNewObjectStatic()});
    placeActor(menu, demo::AttractActorName, demo::AttractActorTemplatePath, Vec3d(0.f, 0.f, 0.f),
               {Bor_MoviePlayerComponent::CreateNewObjectStatic()});
    if (attract)
        placeActor(menu, demo::DemoMenuName, demo::DemoMenuTemplatePath, Vec3d(560.f, 400.f, 0.f),
                   {AnimLightComponent::CreateNewObjectStatic(), RenderSimpleAnimComponent::CreateNewObjectStatic(),
                    Bor_MenuE3Component::CreateNewObjectStatic()});
    menu.flushPending(0);
    menu.getDependencyPaths().push_back(Path(demo::TitleTemplatePath));
    menu.getDependencyPaths().push_back(Path(demo::IntroActorTemplatePath));
    menu.getDependencyPaths().push_back(Path(demo::AttractActorTemplatePath));
    if (attract)
        menu.getDependencyPaths().push_back(Path(demo::DemoMenuTemplatePath));
    return writeRecord(menu);
}

const std::vector<std::string>& menuPagePaths() {
    static std::vector<std::string> paths;
    if (paths.empty())
        for (u32 i = 0; i < demo::MenuPageCount; ++i)
            paths.push_back(std::string(demo::MenuFolder) + demo::MenuPages[i] + ".isc");
    return paths;
}

// A menu page: its items one under the other, the first selected first.
// Each item's id is its friendly name.
std::vector<u8> menuPageBytes(const char* page) {
    std::vector<const char*> names;
    const std::string name(page);
    if (name == demo::OneButtonPageName)
        return systemPageBytes(false);
    if (name == "menutitlescreen")
        names = {"title"};
    else if (name == "menuStart_WII")
        names = {"pressstart"};
    else if (name == "menuPlaywii")
        names = {"slot_1", "slot_2", "slot_3"};
    else if (name == "menuPause" || name == "menuCreditsMap")
        names = {"resume", "restart", "exit", "quit"};
    else if (name == "menuWorldMap")
        names = {"resume", "savegame", "achievements", "quit"};
    // The world map's room's: its second item takes the players back out.
    else if (name == "menuHomeMap")
        names = {"resume", "changeroom", "savegame", "achievements", "quit"};
    else if (name == "levelstats")
        names = {"gletCounter", "skullCoinCounter", "timeCounter", "cageCounter"};
    // The skip-level offer's: retry first (selected), skip, and the
    // question's text box, whose text the restore sets when it shows.
    else if (name == GameIds::SkipLevelMenuText)
        names = {GameIds::SkipLevelItemRetryText, GameIds::SkipLevelItemSkipText, GameIds::SkipLevelTextBoxText};
    else
        names = {"resume"};
    // The title page stays drawn under the press-start page: its item sits
    // higher, so that the two do not print over each other.
    const f32 top = name == "menutitlescreen" ? 0.28f : 0.4f;
    Scene scene;
    for (u32 i = 0; i < names.size(); ++i)
        placeActor(scene, names[i], demo::PageItemTemplatePath, Vec3d(0.f, 0.f, 0.f),
                   {pageItemAt(name == "levelstats" ? "levelStats" : page, names[i], StringID(names[i]), 0.5f,
                               top + 0.08f * f32(i), i == 0)});
    scene.flushPending(0);
    scene.getDependencyPaths().push_back(Path(demo::PageItemTemplatePath));
    return writeRecord(scene);
}

// The game's 2D world (--solo): the skip-level offer's element, which the
// restore after every player died shows over the paused level.
std::vector<u8> world2DSceneBytes() {
    Scene world;
    placeActor(world, demo::SkipLevelName, demo::SkipLevelTemplatePath, Vec3d(0.f, 0.f, 0.f),
               {Bor_SkipLevelComponent::CreateNewObjectStatic()});
    world.flushPending(0);
    world.getDependencyPaths().push_back(Path(demo::SkipLevelTemplatePath));
    return writeRecord(world);
}

// The skip-level offer's element: the rank stand's look drawn in 2D, its
// stand played once to appear and to disappear and looped while it waits,
// on the screen's upper middle.
std::vector<u8> skipLevelTemplateBytes() {
    AnimLightComponent_Template* look = demopodiums::lookTemplate();
    look->m_draw2D = 1;
    look->m_defaultAnim = StringID();
    const SubAnim_Template stand = look->m_subAnimSet.m_subAnims[0];
    look->m_subAnimSet.m_subAnims.clear();
    for (const char* once : {"skip_appear", "skip_disappear"}) {
        SubAnim_Template played = stand;
        played.m_name = StringID(once);
        played.m_loop = 0;
        look->m_subAnimSet.m_subAnims.push_back(played);
    }
    SubAnim_Template idle = stand;
    idle.m_name = StringID("skip_idle");
    idle.m_loop = 1;
    look->m_subAnimSet.m_subAnims.push_back(idle);
    Bor_SkipLevelComponent_Template* skip = Bor_SkipLevelComponent_Template::CreateNewObjectStatic();
    skip->m_screenPos = Vec2d(0.5f, 0.3f);
    skip->m_appearAnim = StringID("skip_appear");
    skip->m_disappearAnim = StringID("skip_disappear");
    skip->m_idleAnim = StringID("skip_idle");
    skip->m_text = LocalisationId(GameIds::SkipLevelQuestionTextId);
    return templateBytes(Pickable::UpdateType_CellEnabled,
                         {look, RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), skip});
}

// The menus' actions: A let go confirms, the D-pad (held sideways: turned
// a quarter) moves the selection, 1 goes back.
std::vector<u8> menuInputMapBytes(const char* config) {
    ZInputManager_Template map;
    map.m_name = StringID((std::string("menu_") + config).c_str());
    map.m_config = StringID(config);
    map.m_category = ZInputManager::Category_Menu;
    auto add = [&map](u32 action, const char* control, u32 mode) {
        ZAction a;
        a.m_action = StringID(action);
        ZInput input;
        input.m_control = StringID(control);
        input.m_mode = StringID(mode);
        a.m_inputs.push_back(input);
        map.m_actions.push_back(a);
    };
    add(UIMenuManager::Input_Confirm, "BUTTON_A", ZInput::ModeId_JustReleased);
    add(UIMenuManager::Input_Back, "BUTTON_1", ZInput::ModeId_JustReleased);
    add(UIMenuManager::Input_PadUp, "DPAD_UP", ZInput::ModeId_JustPressed);
    add(UIMenuManager::Input_PadDown, "DPAD_DOWN", ZInput::ModeId_JustPressed);
    return tools::writeInputConfigFile(map);
}

} // namespace demowriter
} // namespace tools
} // namespace ZOK
