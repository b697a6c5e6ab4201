/*
 * Builds a music's parts as resources of one group, gives that group a physical user, and answers
 * lookups over the parts. Each init adds its parts first and then calls giveGroupAUser; the
 * destructor takes the users back. The part pointers come from the group and are not deleted here.
 */
#include "engine/sound/Music.h"

#include "engine/animation/MusicTree.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/MusicPart.h"
#include "engine/sound/MusicPart_Template.h"

namespace ZOK {

Music::Music() {}

Music::~Music() {
    // A music made without a resource manager has no group.
    ResourceManager* resources = ResourceManager::instance();
    if (resources && m_group.isValid()) {
        // m_hasUser holds the result of the add, so a physical user that was never obtained is not
        // taken back.
        if (m_hasUser)
            resources->removeUserToResourcePhysicalData(m_group);
        resources->removeUserToResourceLogicalData(m_group);
    }
}

MusicPart* Music::addPart(const Path& file) {
    // The first part makes the group and later parts share it; a music that never adds a part has
    // no group to release.
    if (!m_group.isValid()) {
        ResourceManager* resources = ResourceManager::instance();
        if (!resources)
            return nullptr;
        m_group = resources->newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path::EmptyPath);
    }
    ResourceGroup* group = static_cast<ResourceGroup*>(m_group.getResource());
    if (!group)
        return nullptr;
    const ResourceID id = group->addResource(Resource::ResourceType_MusicPart, file);
    return DynamicCast<MusicPart>(id.getResource());
}

void Music::giveGroupAUser() {
    ResourceManager* resources = ResourceManager::instance();
    if (resources && m_group.isValid() && !m_hasUser)
        m_hasUser = resources->addUserToResourcePhysicalData(m_group);
}

void Music::init(const MusicPartSet_Template* parts, const MusicTree_Template* tree, const Vector<InputDesc>* inputs) {
    m_tree = tree;
    m_slot = tree ? tree->m_metronomeType : NoSlot;
    m_inputs = inputs;
    if (parts)
        for (const MusicPart_Template& t : parts->m_parts) {
            MusicPart* part = addPart(t.m_file);
            if (!part)
                continue;
            part->setTemplate(t);
            part->setBelongsToMusic(1);
            m_parts.push_back(part);
        }
    giveGroupAUser();
}

MusicPart* Music::getMusicPart(StringID name) const {
    for (MusicPart* p : m_parts)
        if (p->getPartName() == name)
            return p;
    return nullptr;
}

bool Music::isPhysicallyLoaded() const {
    // Without this test the loop would find nothing unloaded and report an empty music as loaded.
    if (m_parts.empty())
        return false;
    for (const MusicPart* p : m_parts)
        if (!p->isPhysicallyLoaded())
            return false;
    return true;
}

void MusicSimple::init(StringID name, const Path& file) {
    // No tree is given, so the slot stays NoSlot and such a music drives no metronome.
    if (MusicPart* part = addPart(file)) {
        part->setName(name);
        m_parts.push_back(part);
    }
    giveGroupAUser();
}

} // namespace ZOK
