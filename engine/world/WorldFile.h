#pragma once
// The description record that a world may carry: the path of its scene, a
// name and a project-specific data object whose settings are applied when
// the world becomes current. World files ("isd") are recognised, but this
// system reads nothing from them: every world ends up with the default
// world file that the game owns.
#include "core/file/Path.h"
#include "core/object/IRTTIObject.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializeFlags.h"
#include "core/string/String.h"

namespace ZOK {

class CSerializerObject;

// Root of the project data classes; the game registers its own in
// WorldFile::m_projectDataFactory.
class Interface_WorldFile_ProjectData : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Interface_WorldFile_ProjectData, IRTTIObject)

public:
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags) = 0;
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) = 0;
    virtual void applySettings() = 0;
};

class WorldFile {
public:
    // Empty path and name, no project data.
    WorldFile();
    // Deletes the project data.
    virtual ~WorldFile();

    WorldFile(const WorldFile&) = delete;
    WorldFile& operator=(const WorldFile&) = delete;

    // applySettings of the project data, when there is one.
    void applySettings();

    // The world-file reader: reads nothing and reports failure.
    bool readFromFile(const Path& path);
    // A path whose extension is "isd".
    static bool isWorldFilePath(const Path& path);
    // For a world-file path: a record asked to read itself, deleted when the
    // read fails (it always does), so the answer is null; any other path
    // gives null at once. A record that is answered belongs to the caller.
    static WorldFile* createFromPath(const Path& path);

    const Path& getScenePath() const { return m_scenePath; }
    void setScenePath(const Path& path) { m_scenePath = path; }
    const String& getName() const { return m_name; }
    void setName(const String& name) { m_name = name; }
    Interface_WorldFile_ProjectData* getProjectData() const { return m_projectData; }
    // Takes the object over, deleting any previous one.
    void setProjectData(Interface_WorldFile_ProjectData* data);

    // Project-data classes by class CRC.
    static ObjectFactory m_projectDataFactory;

    ZOK_ENGINE_ALLOCATION()

private:
    Path m_scenePath;
    String m_name;
    Interface_WorldFile_ProjectData* m_projectData;
};

} // namespace ZOK
