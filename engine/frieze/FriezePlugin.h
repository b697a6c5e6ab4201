#pragma once
// A frieze plug-in: game code attached to every frieze whose configuration
// names it (m_pluginName). It adds vertices to the static build, updates
// each frame and hears the frieze's events. Plug-ins are made by name
// through the registry, which the game fills at start-up.
//
// A plug-in may animate what it built: on a frieze with a plug-in whose
// static mesh has exactly two elements, the second element's material
// parameter 0 (0 to 1) lifts that element's vertices along the frieze's up,
// each in proportion to its opacity, by up to a quarter of the element's
// height; the frieze's draw applies it (Frise::applyPluginDisplacement).
#include "core/container/ContainerFwd.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/types.h"

namespace ZOK {

class Event;
class Frise;
struct VertexPCT;

class FriezePlugin {
public:
    virtual ~FriezePlugin() {}
    // Called by the build with the static vertices and index lists.
    virtual void buildFrieze_static(SafeArray<VertexPCT, 512>& vertices, SafeArray<u16, 128>* indexLists) = 0;
    virtual void update(f32 dt) = 0;
    virtual void onEvent(Event* event) = 0;
};

// The table of plug-in names and their creation functions; made on first
// use, empty. Two parallel arrays searched in order; full, both double
// their capacity (8 at least).
class FriezePluginRegistry {
public:
    typedef FriezePlugin* (*CreateFunction)(Frise* frieze);

    static FriezePluginRegistry& instance();

    // A second registration of a name replaces the first.
    void registerPlugin(const StringID& name, CreateFunction create);
    // The plug-in made for the frieze, or null when the name is unknown.
    FriezePlugin* create(const StringID& name, Frise* frieze);
    // The creation function of a name, or null when the name is unknown.
    CreateFunction find(const StringID& name) const;
    u32 getCount() const { return u32(m_names.size()); }
    u32 getCapacity() const { return u32(m_names.capacity()); }

private:
    Vector<u32> m_names;
    Vector<CreateFunction> m_functions;
    mutable i32 m_lastFound = -1; // tried first
};

} // namespace ZOK
