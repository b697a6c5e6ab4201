#pragma once
// The one call that templates owning feedback effects (game materials, actor
// templates) make on the feedback-effects manager when they load: preload
// the sounds and effects of an owner tag into a resource group. The manager
// installs its implementation when it exists; until then get() answers null
// and the call is skipped (the group then holds no feedback effects).
#include "core/id/StringID.h"

namespace ZOK {

class ResourceGroup;

class FeedbackOwnerServices {
public:
    virtual ~FeedbackOwnerServices() {}

    // Adds to the group the effects of the controls owned by `tag2`, or by
    // `tag1` when the manager has no entry for `tag2`; nothing when neither
    // has one.
    virtual void addOwner(const StringID& tag1, const StringID& tag2, ResourceGroup* group) = 0;

    // Null removes it.
    static void install(FeedbackOwnerServices* services) { s_installed = services; }
    // Null when none is installed.
    static FeedbackOwnerServices* get() { return s_installed; }

private:
    static inline FeedbackOwnerServices* s_installed = nullptr;
};

} // namespace ZOK
