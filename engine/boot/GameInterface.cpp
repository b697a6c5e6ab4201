/*
 * Gives the game's hook object its engine-side defaults: save prompts turned into system messages,
 * camera updates for the views, and game materials fetched through the template database. The
 * constructor publishes the instance, and init then hooks the static prompt callback into the save
 * adapter. After that the frame loop drives the per-frame hooks. The material clients collect the
 * templates handed out and hold them until destruction.
 */
#include "engine/boot/GameInterface.h"

#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/ui/TRCManagerAdapter.h"

namespace ZOK {

GameInterface::GameInterface() : m_initialised(false), m_screenTransitionDuration(2.f) { setInstance(this); }

// The templates handed out go back before the instance is withdrawn.
GameInterface::~GameInterface() {
    m_materialClients.freeUsedTemplates();
    clearInstance(this);
}

StringID GameInterface::onMenuPageAction(UIMenu* menu, const StringID& inputAction, const StringID& defaultAction) {
    return UIMenuManager::onMenuPageAction_Default1ButtonMenu(menu, inputAction, defaultAction);
}

void GameInterface::init() {
    m_initialised = true;
    registerSavegameErrorMenus();
}

// A game that overrides this has to call it, or the save notification is no longer shown.
void GameInterface::postWorldUpdate(f32 dt) { updateSavingNotification(); }

void GameInterface::updateSavingNotification() {
    // Start-up treats the save adapter as optional (a platform's factory may make none).
    if (Adapter_Savegame* save = Adapter_Savegame::instance())
        if (save->isSaving())
            displaySaveNotification(1, 0);
}

// The table is indexed by prompt type: type 0 gives 612, type 2 gives 616, and type 1 has no
// message and gives -1. The bound is tested before the table is read, so an unknown type also
// gives -1.
i32 GameInterface::getSavePromptContext(u32 promptType) {
    static constexpr i32 contexts[Adapter_Savegame::PromptTypeCount] = {
        612, NoPromptContext, 616, 619, 610, 614, 617, 621, 618, 613};
    return promptType < Adapter_Savegame::PromptTypeCount ? contexts[promptType] : NoPromptContext;
}

// The save adapter must exist by the time init runs; without one no callback is set, and nothing
// here tries again later.
void GameInterface::registerSavegameErrorMenus() {
    Adapter_Savegame* save = Adapter_Savegame::instance();
    if (!save)
        return;
    for (u32 type = 0; type < Adapter_Savegame::PromptTypeCount; ++type)
        save->setPromptShowHideCallback(type, &GameInterface::loadSavePromptShowHideCallback);
}

void GameInterface::loadSavePromptShowHideCallback(u32 promptType, int show) {
    if (!show)
        return;
    TRCManagerAdapter* trc = TRCManagerAdapter::instance();
    if (promptType == 0 && trc) {
        String8 name;
        String text;
        int isEmpty = 0;
        String text2;
        // No save adapter: see updateSavingNotification.
        if (Adapter_Savegame* save = Adapter_Savegame::instance()) {
            save->getEnumeratedContent(0, 0, name, text, isEmpty);
            save->getPromptCustomText2(text2);
        }
        // Both texts are handed over before addMessage below, so they are in place when the
        // message is added.
        trc->setCustomParam_String(text);
        trc->setCustomParam_String2(text2);
    }
    const i32 context = getSavePromptContext(promptType);
    if (trc && context != NoPromptContext)
        trc->addMessage(context);
}

void GameInterface::updateViewsBehavior(f32 dt) {
    for (u32 i = 0; i < View::m_views.size(); ++i) {
        View* view = View::m_views[i];
        if (view && view->isActive() && view->getCamera())
            view->getCamera()->update(dt);
    }
}

GameMaterialSource* GameMaterialSource::current() { return GameInterface::instance(); }

const GameMaterial_Template* GameInterface::allocateGameMaterial(const Path& path, bool prefetchOnly) {
    TemplateDatabase* db = TemplateDatabase::instance();
    if (!db)
        return nullptr;
    // The path is recorded before the lookup, so it stays among the used templates even when no
    // material is found.
    m_materialClients.addUsedTemplate(path.getStringID());
    const GameMaterial_Template* material =
        db->getTemplate<GameMaterial_Template>(&m_materialClients, path, prefetchOnly);
    if (!material)
        db->reportNoTemplate(path);
    return material;
}

// The call is virtual, so a game's own material class is prefetched through its override.
bool GameInterface::PrefetchGmt(const Path& path, PrefetchFactory::Params&) {
    GameInterface* game = instance();
    return game && game->allocateGameMaterial(path, true) != nullptr;
}

} // namespace ZOK
