/*
 * Loads a cooked scene file into an existing scene and reports why when that fails. readMapFolder
 * decides whether cooked data are in use, then readSceneBinary finds the cooked name, pulls the
 * file into an archive in memory and lets the scene read itself from there. The cause travels back
 * in a ReadFailure, which readMapFolder stores on the scene after a good read as well as a bad
 * one.
 */
#include "engine/scene/SceneFile.h"

#include "core/TemplateSingleton.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/File.h"
#include "core/file/FileServer.h"
#include "core/file/ReadWholeFile.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "engine/adapters/FileManager.h"
#include "engine/scene/LoadInfo.h"
#include "engine/scene/Scene.h"

namespace ZOK {

namespace {

// Answers false so that a caller can note the cause and leave in one statement. The reset drops
// any detail left by an earlier failure.
bool failWith(ReadFailure* out, ReadFailureCause cause) {
    if (out) {
        *out = ReadFailure();
        out->cause = cause;
    }
    return false;
}

} // namespace

bool readSceneBinary(Scene* scene, const LoadInfo& info, ReadFailure* failure) {
    if (failure)
        *failure = ReadFailure();
    if (!scene)
        return failWith(failure, ReadFailureCause::CannotOpen);
    FileServer* server = TemplateSingleton<FileServer>::instance();
    FileManager* files = FileManager::instance();
    if (!server || !files)
        return failWith(failure, ReadFailureCause::CannotOpen);

    String text;
    info.m_mapPath.getString(text);
    const String cooked = server->getCookedName(text, 1);

    File* file = files->openFile(cooked, 2);
    if (!file)
        return failWith(failure, ReadFailureCause::CannotOpen);

    // The whole file, in one read, straight into the reading archive.
    ArchiveMemory archive;
    const ReadFailureCause cause = readOpenFileToArchive(*file, archive);
    // Closed before the cause is looked at, so a failed read releases the file too. The serializer
    // needs only the archive.
    files->closeFile(file);
    if (cause != ReadFailureCause::None)
        return failWith(failure, cause);

    CSerializerObjectBinary serializer(&archive);
    scene->Serialize(&serializer, ESerializeFlag_DataRead);
    if (serializer.hasFailed()) {
        if (failure)
            *failure = serializer.getReadFailure();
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
    } else {
        ZOK_ASSERT_MSG(TemplateSingleton<FileServer>::instance(), "the record makes the file server");
        if (const FileServer* server = TemplateSingleton<FileServer>::instance())
            cooked = server->isCookedScene() != 0;
    }
    if (!scene)
        return false;
    ReadFailure failure;
    if (!cooked) {
        // The default record replaces what an earlier read left, so false with cause None means
        // that no read was tried.
        scene->setReadFailure(failure);
        return false;
    }
    const bool read = readSceneBinary(scene, info, &failure);
    scene->setReadFailure(failure);
    if (!read)
        return false;
    // Set only after a good read: a scene whose read failed does not take the new path.
    scene->setPath(info.m_mapPath);
    return true;
}

} // namespace XMLAll

} // namespace ZOK
