#include "engine/frieze/FriezePlugin.h"

#include "core/container/SafeArray.h"

namespace ZOK {

FriezePluginRegistry& FriezePluginRegistry::instance() {
    static FriezePluginRegistry s_registry;
    return s_registry;
}

void FriezePluginRegistry::registerPlugin(const StringID& name, CreateFunction create) {
    const i32 at = ____find32(name.getId(), m_names.data(), u32(m_names.size()), &m_lastFound);
    if (at >= 0) {
        m_functions[u32(at)] = create;
        return;
    }
    m_names.push_back(name.getId());
    m_functions.push_back(create);
}

FriezePlugin* FriezePluginRegistry::create(const StringID& name, Frise* frieze) {
    const i32 at = ____find32(name.getId(), m_names.data(), u32(m_names.size()), &m_lastFound);
    if (at < 0 || !m_functions[u32(at)])
        return nullptr;
    return m_functions[u32(at)](frieze);
}

} // namespace ZOK
