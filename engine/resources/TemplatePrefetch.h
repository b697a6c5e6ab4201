#pragma once
// The template side of a loading sequence's prefetch: the prefetch of a
// template file, which each kind's callback calls with its class (the actor
// template's, the loading screen's ...), and the compressed cache of large
// actor templates that the prefetch service fills before asking the
// callback of an "act" path.
#include "core/file/Path.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/templates/TemplateClientHandler.h"
#include "engine/templates/TemplateDatabase.h"

namespace ZOK {

class TemplatePrefetch {
public:
    // Actor template files whose cooked form is larger than this stay
    // compressed in memory.
    static constexpr u32 LargeActorTemplateSize = 153600;

    // The prefetch of a template of class T: the path's id is added to the
    // parameters' handler, then the template is read without being
    // post-processed. Whether a template was had.
    template <class T>
    static bool PrefetchTemplate(const Path& path, PrefetchFactory::Params& params) {
        if (params.m_templateClientHandler)
            params.m_templateClientHandler->addUsedTemplate(StringID(path.getStringID()));
        TemplateDatabase* db = TemplateDatabase::instance();
        return db && db->getTemplate<T>(params.m_templateClientHandler, path, true) != nullptr;
    }

    // For an "act" path whose cooked file is larger than
    // LargeActorTemplateSize and not cached yet: reads the file whole,
    // compresses it, registers the id with the parameters' handler and caches
    // the bytes under that registration; true. False for every other path
    // (and when the file cannot be read or compressed, or there is no
    // handler to own the registration): the ordinary callback then serves it.
    static bool cacheLargeActorTemplate(const Path& path, PrefetchFactory::Params& params);
};

} // namespace ZOK
