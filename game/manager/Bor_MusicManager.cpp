/*
 * Reads a music configuration in two tries, as the game's template kind and then as the engine's,
 * and hands the result to addMusic. The path of the Glets' actor is rewritten on each call, from
 * the game's template or else from the game manager's configuration.
 */
#include "game/manager/Bor_MusicManager.h"

#include "core/Assert.h"
#include "engine/resources/TemplatePrefetch.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/Bor_MusicManager_Template.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"

namespace ZOK {

void Bor_MusicManager::addMusicFromConfigFile(const Path& file) {
    TemplateDatabase* db = TemplateDatabase::instance();
    ZOK_ASSERT_MSG(db, "the record makes the template database");
    recordConfigFile(file);
    const Bor_MusicManager_Template* game =
        db ? db->getTemplate<Bor_MusicManager_Template>(this, file, false) : nullptr;
    const MusicManager_Template* config = game;
    if (game) {
        m_gletMusicManagerPath = game->getGletMusicManagerPath();
    } else {
        // Set whether or not the engine's kind is then found; without a manager or its
        // configuration the path becomes a default one.
        const Bor_GameManager* manager = Bor_GameManager::get();
        const Bor_GameManagerConfig_Template* gameConfig = manager ? manager->getTemplate() : nullptr;
        m_gletMusicManagerPath = gameConfig ? gameConfig->m_gletMusicConfigPath : Path();
        config = db ? db->getTemplate<MusicManager_Template>(this, file, false) : nullptr;
    }
    // Null when neither kind was found.
    addMusic(config);
}

bool Bor_MusicManager::PrefetchImt(const Path& path, PrefetchFactory::Params& params) {
    return TemplatePrefetch::PrefetchTemplate<Bor_MusicManager_Template>(path, params);
}

} // namespace ZOK
