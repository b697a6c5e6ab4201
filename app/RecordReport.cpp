/*
 * Takes a snapshot of which pointers in the singletons record are set, then formats it as two
 * lines of text. listRecordManagers builds the table afresh on each call, and recordReport walks
 * it once, sorting names into present and missing. A manager counts as up when its pointer is
 * non-null at that moment, which says nothing about whether it has finished initialising. A new
 * row in the table reaches the report with no other change.
 */
#include "app/RecordReport.h"

#include "engine/boot/Singletons.h"
#include "game/manager/Bor_MusicManager.h"

namespace ZOK {

// The names are string literals, so the pointers in the returned entries stay valid after the
// vector is gone. The music manager's pointer is tested before its class is asked, so a null one
// gets the plain name and counts as missing.
std::vector<RecordManager> listRecordManagers() {
    const Singletons& s = Singletons::m_this;
    return {
        {"id server", s.m_idServer != nullptr},
        {"object id server", s.m_objectIdServer != nullptr},
        {"renderer", s.m_gfxAdapter != nullptr},
        {"input adapter", s.m_inputAdapter != nullptr},
        {"system adapter", s.m_systemAdapter != nullptr},
        {"sound adapter", s.m_soundAdapter != nullptr},
        {"file manager", s.m_fileManager != nullptr},
        {"thread manager", s.m_threadManager != nullptr},
        {"save adapter", s.m_savegameAdapter != nullptr},
        {"system-message manager", s.m_trcAdapter != nullptr},
        {"reward manager", s.m_rewardManager != nullptr},
        {"resource manager", s.m_resourceManager != nullptr},
        {"scene manager", s.m_sceneManager != nullptr},
        {"animation manager", s.m_animManager != nullptr},
        {"loading screen", s.m_loadingScreen != nullptr},
        {"sound manager", s.m_soundManager != nullptr},
        {"event manager", s.m_eventManager != nullptr},
        {"physics world", s.m_physWorld != nullptr},
        {"file server", s.m_fileServer != nullptr},
        {"engine configuration", s.m_config != nullptr},
        {"game interface", s.m_gameInterface != nullptr},
        {"actors manager", s.m_actorsManager != nullptr},
        {"template database", s.m_templateDatabase != nullptr},
        {"stims manager", s.m_stimsManager != nullptr},
        {"waypoints manager", s.m_waypointsManager != nullptr},
        {"regions manager", s.m_regionsManager != nullptr},
        {"cheat manager", s.m_cheatManager != nullptr},
        {s.m_musicManager && s.m_musicManager->IsClassCRC(Bor_MusicManager::GetClassCRCStatic())
             ? "music manager Bor_MusicManager"
             : "music manager",
         s.m_musicManager != nullptr},
        {"metronome manager", s.m_metronomeManager != nullptr},
        {"sound-engine interface", s.m_sornInterface != nullptr},
        {"object factory", s.m_objectFactory != nullptr},
        {"feedback effects manager", s.m_feedbackFXManager != nullptr},
        {"menu manager", s.m_menuManager != nullptr},
        {"UI menu manager", s.m_uiMenuManager != nullptr},
        {"UI text manager", s.m_uiTextManager != nullptr},
        {"context icons manager", s.m_contextIconsManager != nullptr},
        {"bundle manager", s.m_bundleManager != nullptr},
        {"world manager", s.m_worldManager != nullptr},
        {"alias manager", s.m_aliasManager != nullptr},
        {"UV atlas manager", s.m_uvAtlasManager != nullptr},
        {"localisation manager", s.m_localisationManager != nullptr},
    };
}

std::string recordReport() {
    std::string up, missing;
    unsigned upCount = 0, missingCount = 0;
    for (const RecordManager& m : listRecordManagers()) {
        // The reference picks the string that the lines below extend. With a up, b missing and c
        // up, the lists end as "a, c" and "b", with counts 2 and 1.
        std::string& list = m.exists ? up : missing;
        (m.exists ? upCount : missingCount)++;
        // The separator goes in before every name but the first, so neither list ends in a comma.
        if (!list.empty())
            list += ", ";
        list += m.name;
    }
    // Only the missing list falls back to "none"; an empty up list shows as a count of 0 with
    // nothing after the colon. Both lines carry their own newline.
    return "zok: record managers up (" + std::to_string(upCount) + "): " + up + "\n" +
           "zok: record managers missing (" + std::to_string(missingCount) +
           "): " + (missing.empty() ? "none" : missing) + "\n";
}

} // namespace ZOK
