#pragma once
// The system-message adapter's interface as the game flow reads it: whether
// an error message is on screen, and killing the message shown. The one
// adapter lives in the Singletons record (null when the platform has none);
// the base answers "no error" and kills nothing.
#include "core/types.h"

namespace ZOK {

class TRCManagerAdapter {
public:
    virtual ~TRCManagerAdapter() {}

    // Non-zero while an error message is displayed.
    virtual i32 isDisplayingError() { return 0; }
    // Closes the message on screen, if any, without its callbacks.
    virtual void killCurrentMessage() {}

    // The adapter of the Singletons record, or null.
    static TRCManagerAdapter* get();
};

} // namespace ZOK
