/*
 * Stands in for the hardware side of the input engine, so that a test decides frame by frame what
 * the pads report and what time it is. The test writes pad state through plain setters, and the
 * engine reads it back through the overridden getters, which also count their calls. The listener
 * stores each delivery before running an optional hook, so a test can change the listeners from
 * inside a delivery.
 */
#pragma once
// Test back-ends for the input devices and the input manager: an input
// adapter whose pads, button statuses, positions and accelerations are
// scripted frame by frame, a system adapter with a clock the test sets, and
// a listener that records what it receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "core/string/String.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/input/IInputListener.h"

namespace inputtest {

using namespace ZOK;

class ScriptedInputAdapter : public InputAdapter {
public:
    // The two arrays have no default initialisers; without these loops a pad would report
    // indeterminate values until the test set them.
    ScriptedInputAdapter() {
        for (u32 p = 0; p < PadCount; ++p) {
            for (auto& s : m_status[p])
                s = PressStatus_Released;
            for (auto& f : m_pos[p])
                f = 0.f;
        }
    }
    void connect(u32 pad, PadType type) {
        m_padConnected[pad] = 1;
        m_padType[pad] = type;
    }
    void disconnect(u32 pad) {
        m_padConnected[pad] = 0;
        m_padType[pad] = PadType_None;
    }
    // Indices are not checked here: pad must be below PadCount and slot below ButtonCount.
    void setButton(u32 pad, u32 slot, PressStatus status) { m_status[pad][slot] = status; }
    void setPos(u32 pad, u32 index, f32 value) { m_pos[pad][index] = value; }
    void setAcc(u32 pad, Vec3d acc) { m_acc[pad] = acc; }

    // Writes all count entries: an index past the six stored axes, or a pad past PadCount, reads
    // as 0.
    void getGamePadPos(u32 environment, u32 pad, f32* out, u32 count) const override {
        ++m_posReads;
        for (u32 i = 0; i < count; ++i)
            out[i] = pad < PadCount && i < 6 ? m_pos[pad][i] : 0.f;
    }
    void getGamePadButtons(u32 environment, u32 pad, PressStatus* out, u32 count) const override {
        ++m_buttonReads;
        for (u32 i = 0; i < count; ++i)
            out[i] = pad < PadCount && i < ButtonCount ? m_status[pad][i] : PressStatus_Released;
    }
    // Leaves *out untouched for an unconnected pad.
    void getWiimoteAcc(u32 pad, Vec3d* out) const override {
        if (isPadConnected(pad))
            *out = m_acc[pad];
    }

    PressStatus m_status[PadCount][ButtonCount];
    f32 m_pos[PadCount][6];
    Vec3d m_acc[PadCount];
    mutable int m_buttonReads = 0;
    mutable int m_posReads = 0;
};

class ClockSystemAdapter : public SystemAdapter {
public:
    f64 getTime() override { return m_now; }
    void getTime(Time&) const override {}
    String userName() const override { return String("user"); }
    i32 messageBox(String const&, String const&, u32, i32) override { return 0; }
    f64 m_now = 100.0;
};

struct Received {
    u32 player;
    f32 value;
    u32 action;
    // Compares floats exactly, so expected values must match to the last bit.
    bool operator==(const Received& o) const { return player == o.player && value == o.value && action == o.action; }
};

// std::dec restores the stream's base after the hexadecimal id.
inline std::ostream& operator<<(std::ostream& out, const Received& r) {
    return out << "{" << r.player << ", " << r.value << ", 0x" << std::hex << r.action << std::dec << "}";
}

class RecordingListener : public IInputListener {
public:
    void Receive(u32 player, f32 value, StringID const& action) override {
        m_received.push_back({player, value, action.getId()});
        if (m_onReceive)
            m_onReceive(player, value, action);
    }
    std::vector<Received> m_received;
    std::function<void(u32, f32, StringID const&)> m_onReceive;
};

} // namespace inputtest
