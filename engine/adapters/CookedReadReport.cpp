/*
 * Turns failed reads of cooked files into LoadFailureLog entries, asking the FileManager for a
 * closer reason when a file did not open.
 */
#include "engine/adapters/CookedReadReport.h"

#include <cstdio>

#include "core/file/LoadFailureLog.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/adapters/FileManager.h"

namespace ZOK {

void reportCookedReadFailure(const String8& name, const String& cooked, const char* what, const ReadFailure& failure) {
    if (failure.cause == ReadFailureCause::CannotOpen) {
        FileManager* files = FileManager::instance();
        String8 why;
        // Only a file the manager finds gets the "cannot read" wording. With no manager, or a file
        // it does not find, control falls through to the last line, which logs the failure itself.
        if (files && files->fileExists(cooked)) {
            if (!files->explainOpenFailure(cooked, why))
                why = "the file is there but does not open";
            String8 reason("cannot read (");
            reason += why;
            reason += ")";
            LoadFailureLog::add(name.cStr(), what, reason.cStr());
            return;
        }
    }
    LoadFailureLog::add(name.cStr(), what, failure);
}

void reportBytesPastEnd(const String8& name, const char* what, u32 left, u32 at) {
    char reason[LoadFailureLog::ReasonChars];
    std::snprintf(reason, sizeof(reason), "damaged: %s does not read (%u bytes past its end at byte %u)",
                  what ? what : "the file", left, at);
    LoadFailureLog::add(name.cStr(), what, reason);
}

} // namespace ZOK
