#pragma once
// The parameters a prefetch callback of a loading sequence fills: the
// resource it prefetched, the template client handler whose templates the
// sequence keeps, and which users the parameters hold on the resource.
#include "core/types.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class TemplateClientHandler;

class PrefetchFactory {
public:
    enum : u8 {
        UserFlag_Logical = 0x01,    // the parameters hold a logical user
        UserFlag_Physical = 0x02    // the parameters hold a physical user
    };

    struct Params {
        Params() : m_resourceID(), m_templateClientHandler(nullptr), m_userFlags(0) {}

        ResourceID m_resourceID;
        TemplateClientHandler* m_templateClientHandler;
        u8 m_userFlags;
    };
};

} // namespace ZOK
