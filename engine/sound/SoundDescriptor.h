#pragma once
// The sound descriptors that the feedback table names and that the sound
// component plays from. Only what the feedback-effects manager needs of them
// is here so far: a descriptor template carries its name and adds what it
// plays to a resource group; a pooled descriptor remembers the template and
// the component it was lent for. Their data (what a sound descriptor holds
// and how it reads) come with the sound component; until then no file
// holds one (the feedback table fails a read that names any).
#include "core/id/StringID.h"
#include "core/memory/Memory.h"

namespace ZOK {

class ResourceGroup;
class SoundComponent;

class SoundDescriptor_Template {
public:
    SoundDescriptor_Template() {}
    explicit SoundDescriptor_Template(const StringID& name) : m_name(name) {}
    virtual ~SoundDescriptor_Template() {}

    // Post-processing once the owning template has read its data.
    virtual void onTemplateLoaded() {}
    // Makes the sounds resident with the group; nothing until the sound
    // component's data come.
    virtual void addToResourceGroup(ResourceGroup* group) const {}

    const StringID& getName() const { return m_name; }

    StringID m_name;

    ZOK_ENGINE_ALLOCATION()
};

// One lent descriptor: the template and the component of the current play.
class SoundDescriptor {
public:
    // Set up for a play of the template by the component.
    void init(const SoundDescriptor_Template* tpl, SoundComponent* component, int owned) {
        m_template = tpl;
        m_component = component;
        m_owned = owned;
    }
    // Back to empty.
    void uninit() {
        m_template = nullptr;
        m_component = nullptr;
        m_owned = 0;
    }

    const SoundDescriptor_Template* getTemplate() const { return m_template; }
    SoundComponent* getComponent() const { return m_component; }

private:
    const SoundDescriptor_Template* m_template = nullptr;
    SoundComponent* m_component = nullptr;
    int m_owned = 0;
};

} // namespace ZOK
