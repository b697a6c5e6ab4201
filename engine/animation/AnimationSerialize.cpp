/*
 * Loads an animation object in three steps that call each other: the cooked name is worked out,
 * the file is read into memory and closed, and the bytes are parsed and linked. Each step returns
 * false on failure, with the object cleared and the cause kept in m_loadFailure. Post-processing
 * runs only after all of them succeed.
 */
#include "engine/animation/AnimationSerialize.h"

#include "core/TemplateSingleton.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/File.h"
#include "core/file/FileServer.h"
#include "core/file/ReadWholeFile.h"
#include "core/string/String.h"
#include "engine/adapters/FileManager.h"

namespace ZOK {

// Resets the whole record first so no detail of an earlier failure stays beside the new cause; the
// constant false lets callers fail in one statement.
bool AnimationSerialize::failLoad(ReadFailureCause cause) {
    m_loadFailure = ReadFailure();
    m_loadFailure.cause = cause;
    clear();
    return false;
}

bool AnimationSerialize::loadFile(const String& path, const String& platform, int flag) {
    const FileServer* server = TemplateSingleton<FileServer>::instance();
    if (!server)
        return failLoad(ReadFailureCause::CannotOpen);
    const String cooked = server->getCookedNamePlatform(path, platform, 1);
    const int platformFlag = platform.equals(String("WII"), true) ? 1 : 0;
    if (!openBinary(cooked, 1, platformFlag))
        return false;
    postProcess(path, platform, flag);
    return true;
}

bool AnimationSerialize::openBinary(const String& cookedName, int skipExistCheck, int platformFlag) {
    FileManager* files = FileManager::instance();
    if (!files || (!skipExistCheck && !files->fileExists(cookedName)))
        return failLoad(ReadFailureCause::CannotOpen);
    File* file = files->openFile(cookedName, FILE_MODE_READ);
    if (!file)
        return failLoad(ReadFailureCause::CannotOpen);
    // The whole file in one read, straight into the archive's buffer.
    ArchiveMemory archive;
    const ReadFailureCause cause = readOpenFileToArchive(*file, archive);
    // Closed before the cause is tested, so a failed read releases the file too.
    files->closeFile(file);
    if (cause != ReadFailureCause::None)
        return failLoad(cause);
    return readFromArchive(archive, platformFlag);
}

bool AnimationSerialize::readFromArchive(ArchiveMemory& archive, int platformFlag) {
    m_loadFailure = ReadFailure();
    archive.setReading(true);
    archive.createLinker();
    serialize(archive, platformFlag);
    if (archive.hasFailed()) {
        // Link is skipped here, since the ids may be only partly read.
        m_loadFailure = archive.getFailure();
        clear();
        return false;
    }
    link();
    return true;
}

} // namespace ZOK
