#pragma once
// The console's file manager: the bundle manager's bundles, then the mounted
// file devices in ascending priority. Takes no lock of its own; the bundle
// manager guards its tables and keeps bundle lists per thread. Its
// constructor also installs it as the core's way to open files and
// translate paths, and the engine's inflate for compressed bundle entries.
#include <atomic>

#include "core/container/Vector.h"
#include "core/string/String.h"
#include "engine/adapters/FileManager.h"

namespace ZOK {

class BundleManager;

struct FileDevice {
    String m_name;  // e.g. "MainDrive"
    String m_root;  // put in front of a relative path, e.g. "/"
    u32 m_priority; // devices are kept in ascending order of it
};

class FileManager_ZOK : public FileManager {
public:
    FileManager_ZOK();
    ~FileManager_ZOK() override;

    bool loadSecureFat() override;
    bool registerBundle(String const& name, int useCache, BundlePriority priority, char const* tag) override;
    bool unregisterBundle(String const& name) override;
    int unregisterBundleTag(char const* tag) override;
    bool isBundleRegistered(String const& name) const override;
    // Enables bundle use (for good) once a bundle is registered, then opens
    // the registered bundles for the calling thread.
    u32 loadBundles() override;
    void unloadBundles() override;
    void reloadBundles() override;
    void closePendingBundles() override;

    // The fourth argument is not used.
    void mountFileDevice(String const& name, String const& root, u32 priority, u32 mode) override;
    // name + "_WII_rls".
    void getPlatformFilename(String& out, String const& name) override;
    bool fileExists(String const& path) override;
    File* openFile(String const& path, u32 mode) override;
    // Asks the bundle that lists the path (bundle use enabled).
    bool explainOpenFailure(String const& path, String8& why) override;
    int closeFile(File* file) override;
    u64 getLastTimeWriteAccess(String const& path) override;
    // The disc is read-only: both only translate the path.
    bool flushTimeWriteAccess(String const& path, u64 const& time) override;
    u64 getFileSize(String const& path) override;
    bool deleteFile(String const& path) override;
    bool TranslatePath(String& out, String const& path, u32 flags) const override;

    u32 getDeviceCount() const { return static_cast<u32>(m_devices.size()); }
    FileDevice const* getDevice(u32 index) const { return m_devices[index]; }

    // True when the first device sorts before the second.
    static bool functionDeviceSort(FileDevice const* a, FileDevice const* b);

    static std::atomic<u32> m_bBundleSupported;    // 1: fileExists may ask bundles
    static std::atomic<u32> m_bBundleUsageEnabled; // 1: every lookup asks bundles first

private:
    static BundleManager* bundles();

    Vector<FileDevice*> m_devices;
};

// The Wii class adds nothing.
class FileManager_ZOK_WII : public FileManager_ZOK {
public:
    FileManager_ZOK_WII() {}
};

} // namespace ZOK
