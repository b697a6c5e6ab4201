#pragma once
// The save-game adapter's interface: slots the game loads from and saves to,
// one operation at a time over several frames, and whether saving is
// available at all. The platform back-end gives the operations their
// meaning; this base does nothing and answers "nothing to do". The one
// adapter lives in the Singletons record; its constructor also publishes it
// as the single instance.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

class Adapter_Savegame : public TemplateSingleton<Adapter_Savegame> {
public:
    typedef void (*OperationCompleteCallback)();
    typedef void (*SaveSystemEnableCallback)(int enabled);
    typedef void (*StorageChangedCallback)();
    // Shows (show 1) or hides (0) the message of a load-and-save prompt.
    typedef void (*PromptShowHideCallback)(u32 promptType, int show);

    // The prompt types the adapter raises: 0 to 9.
    static constexpr u32 PromptTypeCount = 10;

    // Results of startSave and startLoad.
    enum : i32 {
        Result_Started = 0,
        Result_SavingOff = 2,
        Result_StorageError = 4,
        Result_ForeignSave = 7, // load only: another save format wrote the slot
        Result_DataDamaged = 8, // a completed load whose data did not read whole
    };

    Adapter_Savegame() { setInstance(this); }
    virtual ~Adapter_Savegame() { clearInstance(this); }
    Adapter_Savegame(const Adapter_Savegame&) = delete;
    Adapter_Savegame& operator=(const Adapter_Savegame&) = delete;

    virtual void init() {}
    // 1 when there is nothing to enumerate (saving off), 0 otherwise.
    virtual i32 startSavegameEnumerationUpdate(u32 player) { return 1; }
    virtual i32 startSavegameEnumerationUpdateOnEveryDevice(u32 player) {
        return startSavegameEnumerationUpdate(player);
    }
    virtual i32 startSave(u32 player, u32 slot, const String8& name, const String& displayName, const void* data,
                          u32 size, int flags) {
        return Result_SavingOff;
    }
    virtual i32 startLoad(u32 player, u32 slot, const String8& name) { return Result_SavingOff; }
    virtual u32 getEnumeratedContentCount(u32 player) { return 0; }
    virtual i32 getEnumeratedContent(u32 player, u32 index, String8& name, String& displayName, int& isEmpty) {
        return 0;
    }
    virtual void update() {}
    virtual bool hasPendingOperation() { return false; }
    virtual void preLoad(u32 player, u32 slot, int flags) {}
    virtual void setCurrentOperationCompleteCallback(OperationCompleteCallback callback) {
        m_operationCompleteCallback = callback;
    }
    virtual void setLastDataSize(u32 size) { m_lastDataSize = size; }
    // The game hands in the checksum of loaded data; 1 accepts it.
    virtual i32 checkDataChecksum(u32 checksum) { return 1; }
    // The game cannot use the data of the last completed load (its record
    // does not read): the back-end names the file it came from, with `why`,
    // among the storage problems. The base has no file to name.
    virtual void refuseLoadedData(const char* why) {}
    virtual bool IsSaveProcessEnable() { return m_saveEnabled != 0; }
    // Writes the save files anew (the damaged-save message's choice).
    virtual bool recreate_files() { return false; }

    // A save is being written (the game shows its save notification): the
    // save-in-progress flag, which the console back-end never sets.
    virtual bool isSaving() { return m_saveInProgress != 0; }
    // The second custom text of the load-and-save prompts; empty here (and
    // on the Wii).
    virtual void getPromptCustomText2(String& out) {}
    // The callback of a prompt type; a type of 10 or above is ignored.
    virtual void setPromptShowHideCallback(u32 promptType, PromptShowHideCallback callback) {
        if (promptType < PromptTypeCount)
            m_promptCallbacks[promptType] = callback;
    }
    PromptShowHideCallback getPromptShowHideCallback(u32 promptType) const {
        return promptType < PromptTypeCount ? m_promptCallbacks[promptType] : nullptr;
    }

    // Saving off: the game is told, the adapter refuses saves from now on
    // (the screens can no longer enable it).
    void switchSaveOff() {
        if (m_saveSystemEnableCallback)
            m_saveSystemEnableCallback(0);
        m_saveEnabled = 0;
        m_enableLock = 1;
    }
    // The screens' switch of the save process: enabling does nothing while
    // the enable lock is set; both tell the game's callback first.
    void enableSaveProcess() {
        if (m_enableLock)
            return;
        if (m_saveSystemEnableCallback)
            m_saveSystemEnableCallback(1);
        m_saveEnabled = 1;
    }
    void disableSaveProcess() {
        if (m_saveSystemEnableCallback)
            m_saveSystemEnableCallback(0);
        m_saveEnabled = 0;
    }
    i32 isEnableLocked() const { return m_enableLock; }
    void setEnableLock(int locked) { m_enableLock = locked ? 1 : 0; }
    // The result of the last operation that completed: 0 success, 4 a
    // storage error (back to the slot list), 6 the storage went away, any
    // other value a failure of the data itself.
    i32 getLastOperationResult() const { return m_lastOperationResult; }
    // Asks the player's storage to be looked at again (a changed device);
    // nothing to do on this console.
    virtual void refreshStorage(u32 player) {}
    void setDeviceChosenFlags(int first, int second) {
        m_deviceChosen[0] = first;
        m_deviceChosen[1] = second;
    }
    void setSaveSystemEnableCallback(SaveSystemEnableCallback callback) { m_saveSystemEnableCallback = callback; }
    void setStorageChangedCallback(StorageChangedCallback callback) { m_storageChangedCallback = callback; }
    StorageChangedCallback getStorageChangedCallback() const { return m_storageChangedCallback; }
    OperationCompleteCallback getCurrentOperationCompleteCallback() const { return m_operationCompleteCallback; }
    u32 getSaveCode() const { return m_saveCode; }
    // Set by the start-up once init ran.
    void setInitialised(bool on) { m_initialised = on ? 1 : 0; }
    bool isInitialised() const { return m_initialised != 0; }
    void setDataChecksum(u32 checksum) { m_dataChecksum = checksum; }
    void setSaveCode(u32 code) { m_saveCode = code; }
    u32 getLastDataSize() const { return m_lastDataSize; }
    // The data of the last completed load.
    const Vector<u8>& getData() const { return m_data; }
    // The save-in-progress flag isSaving answers (0 at construction).
    void setSaveInProgress(u32 saving) { m_saveInProgress = saving; }

    // A stored file the adapter refused or could not write, or a file it
    // writes them from that did not read: the file and why, in the order
    // found. The program names each on stderr (the adapter prints nothing).
    struct StorageProblem {
        String8 m_file;
        String8 m_reason;
    };
    // Hands the problems over and empties the list.
    void takeStorageProblems(Vector<StorageProblem>& out) {
        out.clear();
        out.swap(m_storageProblems);
    }

    ZOK_ENGINE_ALLOCATION()

protected:
    void addStorageProblem(const String8& file, const String8& reason) {
        m_storageProblems.push_back(StorageProblem{file, reason});
    }

    i32 m_deviceChosen[2] = {0, 0};
    u32 m_lastDataSize = 0;
    Vector<u8> m_data;
    StorageChangedCallback m_storageChangedCallback = nullptr;
    OperationCompleteCallback m_operationCompleteCallback = nullptr;
    SaveSystemEnableCallback m_saveSystemEnableCallback = nullptr;
    PromptShowHideCallback m_promptCallbacks[PromptTypeCount] = {};
    i32 m_saveEnabled = 1;
    i32 m_enableLock = 0;
    i32 m_lastOperationResult = 0;
    i32 m_initialised = 0;
    u32 m_dataChecksum = 0;
    u32 m_saveCode = 0;
    u32 m_saveInProgress = 0;
    Vector<StorageProblem> m_storageProblems;
};

} // namespace ZOK
