/*
 * Keeps the interactions between factions in a table copied from a template. init turns the alias
 * into a path, registers with the template database under the path's id, then copies the rows, so
 * look-ups read the manager's own copy. releaseTemplate withdraws that registration and serves
 * both init and the destructor, so init can run again. The template side reads its rows inside one
 * object group.
 */
#include "gameplay/ai/FactionManager.h"

#include "core/Assert.h"
#include "core/string/String.h"
#include "engine/resources/AliasManager.h"
#include "engine/templates/TemplateDatabase.h"

namespace ZOK {

void FactionRelationContainer::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_relations, flags);
        serializer->CloseObjectGroup();
    }
}

void FactionManager_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void FactionManager_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_relations, flags);
    // A row that failed inside leaves a partial table behind: none is kept.
    if (serializer->isReading() && serializer->hasFailed())
        m_relations.clear();
}

FactionManager::~FactionManager() {
    releaseTemplate();
    clearInstance(this);
}

void FactionManager::releaseTemplate() {
    if (m_configId.isValid()) {
        // The database may already be gone when the program ends.
        if (TemplateDatabase* db = TemplateDatabase::instance())
            db->removeTemplateClient(m_configId, this);
    }
    // Makes a further call do nothing, such as the destructor's after an init that stopped early.
    m_configId.invalidate();
}

void FactionManager::init() {
    m_initialised = true;
    // Has to come before m_configId is overwritten below: the old id is what withdraws the old
    // registration.
    releaseTemplate();
    m_relations.clear();
    m_factionCount = 0;
    m_configPath = Path();
    ZOK_ASSERT_MSG(AliasManager::instance(), "the record makes the alias manager");
    AliasManager* aliases = AliasManager::instance();
    if (!aliases)
        return;
    m_configPath = Path(aliases->getPath(String("factionconfig")));
    TemplateDatabase* db = TemplateDatabase::instance();
    // Without the alias there is no table to ask for.
    if (!db || m_configPath.isEmpty())
        return;
    m_configId = StringID(m_configPath.getStringID());
    // The registration stands even if no template is found below; releaseTemplate ends it in both
    // cases.
    db->addTemplateClient(m_configId, this);
    if (const FactionManager_Template* config = db->getTemplate<FactionManager_Template>(this, m_configPath)) {
        m_relations = config->m_relations;
        m_factionCount = u32(m_relations.size());
    } else {
        db->reportNoTemplate(m_configPath);
    }
}

} // namespace ZOK
