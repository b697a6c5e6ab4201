#pragma once
// The console's system adapter: the clock is the console's bus timer, the
// user is always "user" and message boxes are never shown.
#include "engine/adapters/SystemAdapter.h"

namespace ZOK {

class SystemAdapter_WII : public SystemAdapter {
public:
    SystemAdapter_WII();
    ~SystemAdapter_WII() override;

    // OSGetTime in seconds.
    f64 getTime() override;
    // The console calendar clock packed into the date word.
    void getTime(Time& out) const override;
    // Always "user", whoever runs the program.
    String userName() const override;
    // Shows nothing and answers 2.
    i32 messageBox(String const& title, String const& text, u32 type, i32 last) override;
};

} // namespace ZOK
