/*
 * Keeps a world's description record, which owns its project data object, and tells world files by
 * extension; creation passes the path check, then the read, and yields null if either fails.
 */
#include "engine/world/WorldFile.h"

#include <cstring>

namespace ZOK {

static_assert(Interface_WorldFile_ProjectData::GetClassCRCStatic() == 0x22D8BB3Du,
              "class CRC of Interface_WorldFile_ProjectData");

ObjectFactory WorldFile::m_projectDataFactory;

WorldFile::WorldFile() : m_scenePath(), m_name(), m_projectData(nullptr) {}

WorldFile::~WorldFile() { delete m_projectData; }

void WorldFile::applySettings() {
    if (m_projectData)
        m_projectData->applySettings();
}

void WorldFile::setProjectData(Interface_WorldFile_ProjectData* data) {
    // Setting the object already held must do nothing, because the delete below would free the
    // very object being stored.
    if (data == m_projectData)
        return;
    delete m_projectData;
    m_projectData = data;
}

bool WorldFile::readFromFile(const Path&) { return false; }

bool WorldFile::isWorldFilePath(const Path& path) {
    // Paths are stored in lower case.
    const char* name = path.getBasename();
    const char* dot = std::strrchr(name, '.');
    // Only the text after the last dot counts: "a.b.isd" matches, while "isd.bak" and a bare "isd"
    // do not.
    return dot && std::strcmp(dot + 1, "isd") == 0;
}

WorldFile* WorldFile::createFromPath(const Path& path) {
    if (!isWorldFilePath(path))
        return nullptr;
    WorldFile* file = new (MemoryId::mId_Scene) WorldFile();
    if (!file)
        return nullptr;
    if (!file->readFromFile(path)) {
        delete file;
        return nullptr;
    }
    return file;
}

} // namespace ZOK
