#pragma once
// What the Wii pads ask of their neighbours: whether the home-button menu is
// open (the system adapter's home-button member), and the system-message
// manager's answers (whether one of its messages is on screen, whether pad
// tasks are allowed, and posting the low-battery message). The input adapter
// is given an implementation when it is made (tests script one); without one
// it uses these defaults, which answer through the system adapter and the
// system-message manager when they exist; without them, no menu open, no
// message on screen, pad tasks allowed, messages dropped. The game's pause
// comes from WorldGameServices; the clock from the system adapter
// (getSystemTime).
#include "core/types.h"

namespace ZOK {

class WiiPadServices {
public:
    virtual ~WiiPadServices() = default;

    // The system adapter's isInHomeMenu; false without a system adapter.
    virtual bool isInHomeMenu() const;
    // A system message is displayed (TRCManagerAdapter::isDisplayingError).
    virtual bool isDisplayingSystemMessage() const;
    // TRCManagerAdapter::isPadTaskEnable; true without a manager.
    virtual bool isPadTaskEnable() const;
    // TRCManagerAdapter::addMessage(context, none, none, none, none).
    virtual void addSystemMessage(i32 errorContext);
    // The system time in seconds: the system adapter's clock when one
    // exists, else the OS clock.
    virtual f64 getSystemTime() const;

    // The implementation of the defaults above.
    static WiiPadServices& defaults() { return s_defaults; }

private:
    static WiiPadServices s_defaults;
};

} // namespace ZOK
