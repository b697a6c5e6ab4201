#pragma once
#include "core/container/Vector.h"
#include "core/memory/Memory.h"
#include "engine/world/World.h"

namespace ZOK {

class AFX_Group;

// The world's after-effect groups. Each frame's post-draw step queues, per
// group in list order, its start (kind 12, at 5 z + start offset, when the
// group has one) and its end (kind 14, at 5 z + end offset).
class AFTERFXManager : public WorldAfterFx {
public:
    ~AFTERFXManager() override { deleteAll(); }

    void addFxPrimitive() override;
    // Destroys every group and empties the list.
    void deleteAll();

    // Takes the group over (null is ignored).
    void addGroup(AFX_Group* group) {
        if (group)
            m_groups.push_back(group);
    }
    const Vector<AFX_Group*>& getGroups() const { return m_groups; }

    ZOK_ENGINE_ALLOCATION()

private:
    Vector<AFX_Group*> m_groups;
};

} // namespace ZOK
