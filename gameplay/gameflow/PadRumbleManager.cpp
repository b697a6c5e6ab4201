/*
 * Loads a list of named rumbles from a template and plays them by linear search through the input
 * adapter. The init call copies the list out of the template, so starting a rumble never goes back
 * to the database. The stored template id doubles as the record of the client registration, which
 * is given back on a new init or on destruction.
 */
#include "gameplay/gameflow/PadRumbleManager.h"

#include "core/Assert.h"
#include "core/file/Path.h"
#include "core/string/String.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/resources/AliasManager.h"
#include "engine/templates/TemplateDatabase.h"

namespace ZOK {

void PadRumble::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        // The stream is positional, so these three calls must keep their order for existing data
        // to read correctly.
        serializer->Serialize(nullptr, m_name);
        serializer->Serialize(nullptr, m_intensity);
        serializer->Serialize(nullptr, m_duration);
        serializer->CloseObjectGroup();
    }
}

void PadRumbleManager_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void PadRumbleManager_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_rumbles, flags);
}

PadRumbleManager::~PadRumbleManager() {
    releaseTemplate();
    clearInstance(this);
}

// A valid id means a registration is held. Invalidating it at the end makes a second call
// harmless, so both init and the destructor can call this unconditionally.
void PadRumbleManager::releaseTemplate() {
    if (m_configId.isValid()) {
        ZOK_ASSERT_MSG(TemplateDatabase::instance(), "the template database outlives the rumble manager");
        if (TemplateDatabase* db = TemplateDatabase::instance())
            db->removeTemplateClient(m_configId, this);
    }
    m_configId.invalidate();
}

void PadRumbleManager::init() {
    // Set before the early returns below: it tells that init ran, not that any rumble was loaded.
    m_initialised = true;
    releaseTemplate();
    // Emptied before anything can fail, so a repeated init that finds no configuration does not
    // keep the old rumbles.
    m_rumbles.clear();
    AliasManager* aliases = AliasManager::instance();
    TemplateDatabase* db = TemplateDatabase::instance();
    if (!aliases || !db)
        return;
    const Path path(aliases->getPath(String("padrumbleconfig")));
    // Without the alias there is no configuration to ask for.
    if (path.isEmpty())
        return;
    // Stored even if the template lookup below gives null, so that the registration can still be
    // released later.
    m_configId = StringID(path.getStringID());
    db->addTemplateClient(m_configId, this);
    if (const PadRumbleManager_Template* config = db->getTemplate<PadRumbleManager_Template>(this, path))
        m_rumbles = config->m_rumbles;
}

void PadRumbleManager::startRumble(const StringID& name, u32 padIndex) {
    InputAdapter* input = InputAdapter::instance();
    if (!input)
        return;
    for (const PadRumble& rumble : m_rumbles) {
        if (rumble.m_name == name) {
            // The adapter takes the duration first, unlike the record's field order. An intensity
            // of 0.5 with a duration of 0.2 is passed as (padIndex, 0.2, 0.5, 0.5).
            input->startRumble(padIndex, rumble.m_duration, rumble.m_intensity, rumble.m_intensity);
            return;
        }
    }
}

void PadRumbleManager::stopRumble(u32 padIndex) {
    // The rumble tests run without the input adapter; the program's start-up always makes it.
    if (InputAdapter* input = InputAdapter::instance())
        input->stopRumble(padIndex);
}

} // namespace ZOK
