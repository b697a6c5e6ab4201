/*
 * Supplies the base's platform-free answers: language filtering and naming go to the shared
 * language functions, while the date and module name stay empty unless a back-end overrides them.
 */
#include "engine/adapters/SystemAdapter.h"

#include "core/TemplateSingleton.h"
#include "core/string/String.h"

namespace ZOK {

String SystemAdapter::m_szModuleName;
String SystemAdapter::szNotFound;

// The instance is published before a derived back-end's constructor body runs, so it can be found
// while still incomplete.
SystemAdapter::SystemAdapter() { TemplateSingleton<SystemAdapter>::setInstance(this); }

SystemAdapter::~SystemAdapter() { TemplateSingleton<SystemAdapter>::clearInstance(this); }

ZOK_LANGUAGE SystemAdapter::filterSupportedLanguages(ZOK_LANGUAGE language, const ZOK_LANGUAGE* supported, u32 count,
                                                     ZOK_LANGUAGE fallback) {
    return filterSupportedLanguage(language, supported, count, fallback);
}

String SystemAdapter::dateTime() const { return String(); }

String SystemAdapter::recordModuleName() const { return String(); }

void SystemAdapter::getLanguageToStr(ZOK_LANGUAGE language, String& out) { out.setText(getLanguageName(language)); }

} // namespace ZOK
