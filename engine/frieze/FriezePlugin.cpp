/*
 * Keeps a table from plug-in name ids to creation functions and makes plug-ins from it. An index
 * found in m_names is used directly on m_functions, so the two arrays must change together; each
 * search hands over m_lastFound as its hint.
 */
#include "engine/frieze/FriezePlugin.h"

#include "core/container/SafeArray.h"

namespace ZOK {

static constexpr size_t PluginMinCapacity = 8;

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
    // Both arrays grow here, before either push: a capacity of 0 becomes 8, and a full 8 becomes
    // 16.
    if (m_names.size() == m_names.capacity()) {
        const size_t capacity = m_names.capacity() < PluginMinCapacity ? PluginMinCapacity : m_names.capacity() * 2;
        m_names.reserve(capacity);
        m_functions.reserve(capacity);
    }
    m_names.push_back(name.getId());
    m_functions.push_back(create);
}

FriezePluginRegistry::CreateFunction FriezePluginRegistry::find(const StringID& name) const {
    const i32 at = ____find32(name.getId(), m_names.data(), u32(m_names.size()), &m_lastFound);
    return at < 0 ? nullptr : m_functions[u32(at)];
}

FriezePlugin* FriezePluginRegistry::create(const StringID& name, Frise* frieze) {
    const CreateFunction function = find(name);
    return function ? function(frieze) : nullptr;
}

} // namespace ZOK
