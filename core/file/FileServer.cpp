/*
 * Composes cooked file names from a stored folder prefix and the pieces FilePath cuts out of a
 * source path. The setters fill the state without a lock, so they must not run while another
 * thread builds names. Until rebuildCookDepot has run, the cooked folder is still a default
 * String.
 */
#include "core/file/FileServer.h"

#include "core/TemplateSingleton.h"
#include "core/file/FilePath.h"

namespace ZOK {

// The body runs after the members are constructed, so whoever finds the instance through the
// singleton meets built strings.
FileServer::FileServer() : m_cookedScene(1) { TemplateSingleton<FileServer>::setInstance(this); }

FileServer::~FileServer() { TemplateSingleton<FileServer>::clearInstance(this); }

void FileServer::setWorkingDepot(String const& depot) { m_workingDepot = FilePath::normalizePath(depot); }

void FileServer::rebuildCookDepot(String const& platform) {
    m_cookedFolder = makeCookedFolder(platform);
    m_platform = platform;
}

String FileServer::makeCookedFolder(String const& platform) {
    String folder("ZOK_COOKED/");
    folder += platform;
    folder += "/";
    folder.toLower();
    return folder;
}

// The source extension stays: "zok_cooked/pc/" and "World/Map.tga" give
// "zok_cooked/pc/world/Map.tga.ckd".
String FileServer::cookedName(String const& folder, String const& path) {
    String result(folder);
    result += FilePath::getDirectory(path);
    result += FilePath::getFilename(path);
    result += ".ckd";
    return result;
}

String FileServer::getCookedName(String const& path, int) const { return cookedName(m_cookedFolder, path); }

String FileServer::getCookedNamePlatform(String const& path, String const& platform, int) const {
    return cookedName(makeCookedFolder(platform), path);
}

bool FileServer::getDirectoryFromCookedFolder(String& out, String const& path) const {
    // Built in a local and assigned last, so out may be the same String as path.
    String result(m_cookedFolder);
    result += FilePath::getDirectory(path);
    out = result;
    return true;
}

bool FileServer::getDirectoryFromCookedFolderPlatform(String& out, String const& path, String const& platform) const {
    String result = makeCookedFolder(platform);
    result += FilePath::getDirectory(path);
    out = result;
    return true;
}

String FileServer::getBaseName(String const& path, int, String const&, String const& extension) const {
    // Built by concatenation rather than through the 255-unit formatter, so
    // a long name is not cut.
    String result = FilePath::getFilename(path);
    result += ".";
    result += extension;
    return result;
}

} // namespace ZOK
