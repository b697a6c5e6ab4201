#include "engine/boot/GameInterface.h"

#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/templates/TemplateDatabase.h"

namespace ZOK {

GameInterface::GameInterface() : m_initialised(false), m_screenTransitionDuration(2.f) { setInstance(this); }

GameInterface::~GameInterface() { clearInstance(this); }

void GameInterface::init() { m_initialised = true; }

void GameInterface::postWorldUpdate(f32 dt) { updateSavingNotification(); }

void GameInterface::updateViewsBehavior(f32 dt) {
    for (u32 i = 0; i < View::m_views.size(); ++i) {
        View* view = View::m_views[i];
        if (view && view->isActive() && view->getCamera())
            view->getCamera()->update(dt);
    }
}

const GameMaterial_Template* GameInterface::allocateGameMaterial(const Path& path, bool prefetchOnly) {
    TemplateDatabase* db = TemplateDatabase::getInstance();
    if (!db)
        return nullptr;
    m_materialClients.addUsedTemplate(path.getStringID());
    return db->getTemplate<GameMaterial_Template>(&m_materialClients, path, prefetchOnly);
}

bool GameInterface::PrefetchGmt(const Path& path, PrefetchFactory::Params&) {
    GameInterface* game = instance();
    return game && game->allocateGameMaterial(path, true) != nullptr;
}

} // namespace ZOK
