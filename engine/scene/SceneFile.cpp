#include "engine/scene/SceneFile.h"

#include "core/TemplateSingleton.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/File.h"
#include "core/file/FileServer.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "engine/adapters/FileManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"

namespace ZOK {

bool readSceneBinary(Scene* scene, const LoadInfo& info) {
    if (!scene)
        return false;
    FileServer* server = TemplateSingleton<FileServer>::instance();
    FileManager* files = FileManager::instance();
    if (!server || !files)
        return false;

    String text;
    info.m_mapPath.getString(text);
    const String cooked = server->getCookedName(text, 1);

    File* file = files->openFile(cooked, 2);
    if (!file)
        return false;

    // The whole file, in one read, straight into the reading archive.
    ArchiveMemory archive;
    const u64 length = file->getLength();
    bool read = false;
    if (length > 0 && length <= 0xFFFFFFFFull) {
        const u32 size = u32(length);
        if (u8* buffer = archive.createReadingBuffer(size)) {
            u32 count = 0;
            read = file->read(buffer, size, &count) && count == size;
        }
    }
    files->closeFile(file);
    if (!read)
        return false;

    CSerializerObjectBinary serializer(&archive);
    scene->Serialize(&serializer, ESerializeFlag_DataRead);
    if (serializer.hasFailed()) {
        // What was read of a bad file is not kept.
        scene->clear();
        return false;
    }
    return true;
}

namespace XMLAll {

bool readMapFolder(Scene* scene, const LoadInfo& info, int useLoadInfoFlag) {
    bool cooked = false;
    if (useLoadInfoFlag) {
        cooked = info.m_readCooked != 0;
    } else if (FileServer* server = TemplateSingleton<FileServer>::instance()) {
        cooked = server->isCookedScene() != 0;
    }
    if (!cooked || !readSceneBinary(scene, info))
        return false;
    scene->setPath(info.m_mapPath);
    return true;
}

} // namespace XMLAll

} // namespace ZOK
