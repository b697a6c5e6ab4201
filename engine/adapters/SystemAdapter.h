#pragma once
// Base of the system adapter: the platform services (clock, user, message
// box) are virtual and come with the platform back-end; the base itself
// keeps the language services that need no platform. The constructor
// publishes the single instance (TemplateSingleton<SystemAdapter>) and the
// destructor withdraws it.
#include "core/language/Language.h"
#include "core/types.h"

namespace ZOK {

class String;
class Time;

class SystemAdapter {
public:
    SystemAdapter();
    virtual ~SystemAdapter();

    SystemAdapter(const SystemAdapter&) = delete;
    SystemAdapter& operator=(const SystemAdapter&) = delete;

    // The running clock in seconds.
    virtual f64 getTime() = 0;
    // The packed date word of the system clock.
    virtual void getTime(Time& out) const = 0;
    // The name of the current user.
    virtual String userName() const = 0;
    // Shows a message box of the given type; answers the button chosen.
    virtual i32 messageBox(String const& title, String const& text, u32 type, i32 last) = 0;

    // `language` when `supported` is null or holds it among its `count`
    // entries, `fallback` otherwise.
    static ZOK_LANGUAGE filterSupportedLanguages(ZOK_LANGUAGE language, const ZOK_LANGUAGE* supported, u32 count,
                                                 ZOK_LANGUAGE fallback);
    // out becomes the language's name ("ZOK_LANGUAGE_FRENCH", ...,
    // "ZOK_LANGUAGE_UNKNOWN" for a value outside the table).
    static void getLanguageToStr(ZOK_LANGUAGE language, String& out);

    // Shared texts of the base, empty from start-up to exit.
    static String m_szModuleName;
    static String szNotFound;
};

} // namespace ZOK
