/*
 * Publishes the adapter and ties it to its configuration. The first init that finds the alias
 * manager resolves the path; init then registers the adapter as a client of that template before
 * asking for it, and the destructor withdraws the registration.
 */
#include "engine/sound/SoundAdapter.h"

#include <cmath>

#include "core/file/Path.h"
#include "core/string/String.h"
#include "engine/resources/AliasManager.h"
#include "engine/sound/SoundConfig_Template.h"
#include "engine/templates/TemplateDatabase.h"

namespace ZOK {

namespace {

// The configuration's path, resolved from its alias once per run.
const Path& soundConfigPath() {
    static bool s_built = false;
    static Path s_path;
    if (!s_built) {
        ZOK_ASSERT_MSG(AliasManager::instance(), "the record makes the alias manager");
        if (AliasManager* aliases = AliasManager::instance()) {
            s_path = Path(aliases->getPath(String(SoundAdapter::ConfigAlias)));
            // Set only once an alias manager has answered, so a call made before there is one is
            // tried again later.
            s_built = true;
        }
    }
    return s_path;
}

} // namespace

SoundAdapter::SoundAdapter() { setInstance(this); }

SoundAdapter::~SoundAdapter() {
    if (m_configId)
        // The record releases the template database before the sound adapter.
        if (TemplateDatabase* db = TemplateDatabase::instance())
            db->removeTemplateClient(StringID(m_configId), this);
    clearInstance(this);
}

int SoundAdapter::init(int value) {
    m_initValue = value;
    // Cleared first, so that a repeated init without a database or a path does not keep the old
    // pointer.
    m_config = nullptr;
    const Path& path = soundConfigPath();
    TemplateDatabase* db = TemplateDatabase::instance();
    if (db && !path.isEmpty()) {
        m_configId = path.getStringID();
        db->addTemplateClient(StringID(m_configId), this);
        m_config = db->getTemplate<SoundConfig_Template>(this, path, false);
        if (!m_config)
            db->reportNoTemplate(path);
    }
    m_running = true;
    return 1;
}

// The configuration and its client registration stay until the destructor.
void SoundAdapter::shutdown() { m_running = false; }

void SoundAdapter::setMasterVolume(f32 linear) {
    m_masterVolume = linear;
    setBusVolume(StringID(MasterBusId), Volume(linear), 0.f);
}

f32 SoundAdapter::linearToDecibels(f32 linear) {
    // NaN fails the comparison and is silence too.
    if (!(linear > 0.f))
        return -96.f;
    // 1 gives 0 dB, 0.5 about -6 and 0.1 gives -20. There is no lower clamp: 0.000001 gives -120,
    // below the value used for silence.
    return 20.f * std::log10(linear);
}

} // namespace ZOK
