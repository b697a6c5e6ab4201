#pragma once
// The engine's single entry point for opening files by path: registered
// bundles first (once bundle use is enabled), then the mounted file devices
// that map a path onto the disc. The back-end's constructor publishes the
// instance (TemplateSingleton<FileManager>).
#include "core/TemplateSingleton.h"
#include "core/bundle/BundlePriority.h"
#include "core/types.h"

namespace ZOK {

class File;
class String;
class String8;

class FileManager : public TemplateSingleton<FileManager> {
public:
    typedef ZOK::BundlePriority BundlePriority;
    static constexpr BundlePriority BundlePriority_Normal = ZOK::BundlePriority_Normal;
    static constexpr BundlePriority BundlePriority_High = ZOK::BundlePriority_High;

    FileManager() {}
    virtual ~FileManager() {}
    FileManager(FileManager const&) = delete;
    FileManager& operator=(FileManager const&) = delete;

    // --- bundles (forwarded to the bundle manager) ---
    virtual bool loadSecureFat() = 0;
    virtual bool registerBundle(String const& name, int useCache, BundlePriority priority, char const* tag) = 0;
    virtual bool unregisterBundle(String const& name) = 0;
    virtual int unregisterBundleTag(char const* tag) = 0;
    virtual bool isBundleRegistered(String const& name) const = 0;
    // Opens the registered bundles for the calling thread; the number open.
    virtual u32 loadBundles() = 0;
    virtual void unloadBundles() = 0;
    virtual void reloadBundles() = 0;
    virtual void closePendingBundles() = 0;

    // --- devices and files ---
    virtual void mountFileDevice(String const& name, String const& root, u32 priority, u32 mode) = 0;
    virtual void getPlatformFilename(String& out, String const& name) = 0;
    virtual bool fileExists(String const& path) = 0;
    // Mode 2 reads. Null when the file is missing. The caller gives the file
    // back with closeFile.
    virtual File* openFile(String const& path, u32 mode) = 0;
    // Why a file that fileExists finds does not open, for reports ("listed
    // in <bundle>, but its copy lies past the end of the bundle"); false
    // when nothing more is known.
    virtual bool explainOpenFailure(String const& path, String8& why) { return false; }
    // Destroys the file (null does nothing); always 0.
    virtual int closeFile(File* file) = 0;
    virtual u64 getLastTimeWriteAccess(String const& path) = 0;
    virtual bool flushTimeWriteAccess(String const& path, u64 const& time) = 0;
    virtual u64 getFileSize(String const& path) = 0;
    virtual bool deleteFile(String const& path) = 0;
    // Turns a data path into a disc path; false only when no device is
    // mounted. The flags are not interpreted (callers pass 2).
    virtual bool TranslatePath(String& out, String const& path, u32 flags) const = 0;
    // Whether loose (uncooked) data files are read next to the cooked ones,
    // as development builds do; the console answers no.
    virtual bool readsLooseFiles() const { return false; }
};

} // namespace ZOK
