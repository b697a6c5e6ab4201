#include "game/demo/DemoMusic.h"

#include <cstdio>
#include <string>

#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/MusicManager_Template.h"
#include "engine/sound/MusicPart.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/demo/DemoLevel.h"

namespace ZOK {

namespace {

struct DemoMusicState {
    ResourceID group;
    Vector<MusicPart*> parts;
    u32 configId = 0;
};

DemoMusicState& demoMusic() {
    static DemoMusicState s_state;
    return s_state;
}

// The template client the configuration is held for.
const void* demoMusicClient() { return &demoMusic(); }

} // namespace

bool DemoMusic::load() {
    release();
    DemoMusicState& s = demoMusic();
    TemplateDatabase* db = TemplateDatabase::instance();
    ResourceManager* resources = ResourceManager::instance();
    if (!db || !resources)
        return false;
    const Path path(demo::MusicConfigPath);
    s.configId = path.getStringID();
    db->addTemplateClient(StringID(s.configId), demoMusicClient());
    const MusicManager_Template* config = db->getTemplate<MusicManager_Template>(demoMusicClient(), path, false);
    if (!config) {
        db->reportNoTemplate(path);
        return false;
    }
    s.group = resources->newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path::EmptyPath);
    ResourceGroup* group = static_cast<ResourceGroup*>(s.group.getResource());
    if (!group)
        return false;
    MusicPart::addPartsToGroup(config->m_parts, *group, &s.parts);
    resources->addUserToResourcePhysicalData(s.group);
    return true;
}

bool DemoMusic::isLoaded() {
    const DemoMusicState& s = demoMusic();
    if (s.parts.empty())
        return false;
    for (const MusicPart* p : s.parts)
        if (!p || !p->isPhysicallyLoaded())
            return false;
    return true;
}

String8 DemoMusic::getReportText() {
    const DemoMusicState& s = demoMusic();
    u32 loaded = 0, prebuffer = 0;
    std::string parts;
    const char* names[] = {demo::MusicIntroName, demo::MusicLoopName};
    for (u32 i = 0; i < s.parts.size(); ++i) {
        const MusicPart* p = s.parts[i];
        if (!p || !p->isPhysicallyLoaded())
            continue;
        ++loaded;
        prebuffer += p->getPrebufferSize();
        char text[96];
        std::snprintf(text, sizeof(text), "%s%s %u samples", parts.empty() ? "" : ", ", i < 2 ? names[i] : "part",
                      p->getSamplesPerChannel());
        parts += text;
    }
    char text[256];
    std::snprintf(text, sizeof(text), "music parts %u loaded, prebuffer %u bytes (%s)", loaded, prebuffer,
                  parts.c_str());
    return String8(text);
}

const MusicPart* DemoMusic::getPart(u32 index) {
    const DemoMusicState& s = demoMusic();
    return index < s.parts.size() ? s.parts[index] : nullptr;
}

u32 DemoMusic::getPartCount() { return u32(demoMusic().parts.size()); }

void DemoMusic::release() {
    DemoMusicState& s = demoMusic();
    if (ResourceManager* resources = ResourceManager::instance()) {
        if (s.group.isValid()) {
            resources->removeUserToResourcePhysicalData(s.group);
            resources->removeUserToResourceLogicalData(s.group);
        }
    }
    s.group = ResourceID();
    s.parts.clear();
    if (s.configId)
        if (TemplateDatabase* db = TemplateDatabase::instance())
            db->removeTemplateClient(StringID(s.configId), demoMusicClient());
    s.configId = 0;
}

} // namespace ZOK
