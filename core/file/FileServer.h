#pragma once
// Holds the working depot, the cooked folder of the running platform and
// the platform name, and turns a data file's source path into the name of
// its cooked form: cooked folder + directory (lower case) + file name (as
// written) + ".ckd". The single instance is published by its constructor.
// Start-up sets it; afterwards it is only read, from any thread.
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class FileServer {
public:
    FileServer();
    virtual ~FileServer();

    FileServer(FileServer const&) = delete;
    FileServer& operator=(FileServer const&) = delete;

    // Stores the depot normalised (forward slashes, lower case).
    void setWorkingDepot(String const& depot);
    String const& getWorkingDepot() const { return m_workingDepot; }

    // Cooked folder = lower case of "ZOK_COOKED/" + platform + "/"; the
    // platform name is kept as given.
    void rebuildCookDepot(String const& platform);
    String const& getCookedFolder() const { return m_cookedFolder; }
    String const& getPlatform() const { return m_platform; }

    // The cooked file name of a source path for the running platform. The
    // integer is not interpreted.
    String getCookedName(String const& path, int flags) const;
    // The same for the given platform.
    String getCookedNamePlatform(String const& path, String const& platform, int flags) const;

    // out = cooked folder + the path's normalised directory; true.
    bool getDirectoryFromCookedFolder(String& out, String const& path) const;
    bool getDirectoryFromCookedFolderPlatform(String& out, String const& path, String const& platform) const;

    // The path's file name, "." and the extension (the integer and the
    // platform are not used).
    String getBaseName(String const& path, int flags, String const& platform, String const& extension) const;

    // When set (1 from construction), scenes are read in their cooked form.
    i32 isCookedScene() const { return m_cookedScene; }
    void setCookedScene(i32 cooked) { m_cookedScene = cooked; }

    // The application's cooked-data flag (start-up copies it here and into
    // the resource manager): an existing cooked file is taken as up to date.
    // 0 until then.
    u32 getCookedDataFlag() const { return m_cookedDataFlag; }
    void setCookedDataFlag(u32 flag) { m_cookedDataFlag = flag; }

    // Lower case of "ZOK_COOKED/" + platform + "/".
    static String makeCookedFolder(String const& platform);

private:
    static String cookedName(String const& folder, String const& path);

    String m_workingDepot;
    String m_cookedFolder;
    String m_platform;
    i32 m_cookedScene;
    u32 m_cookedDataFlag = 0;
};

} // namespace ZOK
