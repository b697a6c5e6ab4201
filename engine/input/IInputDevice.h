#pragma once
// An input device: one kind of controller on one pad index, with a table of
// named controls and one state per control, refreshed once per frame from
// the input adapter. The input manager owns the devices and lets each one
// evaluate its action maps for its pad.
//
// A device is active for a frame when the input adapter reports its pad
// connected and the bit (1 << pad type) is set in its type mask; an inactive
// device keeps its states as they were and evaluates nothing.
//
// Main thread only: the raw sample buffer is shared by every device.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "engine/input/InputUtils.h"

namespace ZOK {

class ZAction;

class IInputDevice {
public:
    typedef Vector<SInputInfo> SDeviceInfo;

    // Empty states and table, not initialised, invalid name.
    IInputDevice(u32 pad, u32 typeMask);
    virtual ~IInputDevice();

    IInputDevice(const IInputDevice&) = delete;
    IInputDevice& operator=(const IInputDevice&) = delete;

    // Sizes the states, sets their types, fills the control table and the
    // device name.
    virtual void InitDeviceInfo() = 0;
    // Writes this frame's raw sample of every control into raw (at least
    // the control count long, zeroed).
    virtual void UpdateDeviceInfo(SDeviceInfo& raw) = 0;

    // First call: InitDeviceInfo; then ImplUpdate.
    void Update();
    // Refreshes the states of an active device from the adapter.
    void ImplUpdate();
    // Evaluates the actions for this device's pad.
    void ProcessActions(Vector<ZAction>* actions);
    bool isActive() const;

    // The index of a control, or -1.
    static i32 TranslateControl(const StringID& name, const Map<StringID, i32>& controls);

    u32 getPad() const { return m_pad; }
    u32 getTypeMask() const { return m_typeMask; }
    const StringID& getDeviceName() const { return m_deviceName; }
    bool isInitialised() const { return m_initialised; }
    const SDeviceInfo& getStates() const { return m_info; }
    const Map<StringID, i32>& getControls() const { return m_controls; }
    // The state of a control by name, or null.
    const SInputInfo* findState(const char* control) const;

    // One table row of a concrete device.
    struct ControlRow {
        const char* name;
        i32 type;   // SInputInfo::InputType
        u32 source; // button slot or position index
    };

    ZOK_ENGINE_ALLOCATION()

protected:
    // Fills states and table from rows.
    void initFromRows(const ControlRow* rows, u32 count, const char* deviceName);
    // Buttons: 1 when the adapter's status is pressed or just pressed.
    static void sampleButtons(u32 pad, const ControlRow* rows, u32 count, SDeviceInfo& raw);

    SDeviceInfo m_info;
    u32 m_pad;
    Map<StringID, i32> m_controls;
    bool m_initialised;
    StringID m_deviceName;
    u32 m_typeMask;
};

// The Wii Remote held sideways ("SIDEWAY"; pad types 3 and 4).
class ZWiimote_wii : public IInputDevice {
public:
    static constexpr u32 TypeMask = 24;
    static constexpr u32 ControlCount = 11;
    ZWiimote_wii(u32 pad, u32 typeMask = TypeMask) : IInputDevice(pad, typeMask) {}
    void InitDeviceInfo() override;
    void UpdateDeviceInfo(SDeviceInfo& raw) override;
};

// The Nunchuk ("NUNCHUCK"; pad type 4).
class ZNunchuck_wii : public IInputDevice {
public:
    static constexpr u32 TypeMask = 16;
    static constexpr u32 ControlCount = 4;
    ZNunchuck_wii(u32 pad, u32 typeMask = TypeMask) : IInputDevice(pad, typeMask) {}
    void InitDeviceInfo() override;
    void UpdateDeviceInfo(SDeviceInfo& raw) override;
};

// The Classic Controller ("CLASSIC"; pad type 5).
class ZClassic_wii : public IInputDevice {
public:
    static constexpr u32 TypeMask = 32;
    static constexpr u32 ControlCount = 18;
    ZClassic_wii(u32 pad, u32 typeMask = TypeMask) : IInputDevice(pad, typeMask) {}
    void InitDeviceInfo() override;
    void UpdateDeviceInfo(SDeviceInfo& raw) override;
};

} // namespace ZOK
