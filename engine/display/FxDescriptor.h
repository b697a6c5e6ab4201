#pragma once
// The effect descriptors that the feedback table names and that the effect
// bank plays from. Only what the feedback-effects manager needs of them is
// here so far: a descriptor template carries its name and adds what it plays
// to a resource group; a pooled descriptor holds the template it was taken
// for. Their data come with the effect bank; until then no file holds one
// (the feedback table fails a read that names any).
#include "core/id/StringID.h"
#include "core/memory/Memory.h"

namespace ZOK {

class ResourceGroup;

class FxDescriptor_Template {
public:
    FxDescriptor_Template() {}
    explicit FxDescriptor_Template(const StringID& name) : m_name(name) {}
    virtual ~FxDescriptor_Template() {}

    // Post-processing once the owning template has read its data.
    virtual void onTemplateLoaded() {}
    // Makes the effect's resources resident with the group; nothing until
    // the effect bank's data come.
    virtual void addToResourceGroup(ResourceGroup* group) const {}

    const StringID& getName() const { return m_name; }

    StringID m_name;

    ZOK_ENGINE_ALLOCATION()
};

// One lent descriptor: the template it was taken for, null when empty.
class FxDescriptor {
public:
    void setTemplate(const FxDescriptor_Template* tpl) { m_template = tpl; }
    // Back to empty.
    void clear() { m_template = nullptr; }

    const FxDescriptor_Template* getTemplate() const { return m_template; }

private:
    const FxDescriptor_Template* m_template = nullptr;
};

} // namespace ZOK
