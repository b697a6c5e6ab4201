#pragma once
// The templates that one owner (a scene, a manager, a loading sequence ...)
// uses. The handler registers each id with the template database under its
// own address, once, and gives them back when freed or destroyed.
#include "core/container/Vector.h"
#include "core/id/StringID.h"

namespace ZOK {

class TemplateClientHandler {
public:
    TemplateClientHandler() {}
    // freeUsedTemplates().
    ~TemplateClientHandler();

    TemplateClientHandler(const TemplateClientHandler&) = delete;
    TemplateClientHandler& operator=(const TemplateClientHandler&) = delete;

    // Appends the id and registers this handler as its client; an id already
    // used changes nothing.
    void addUsedTemplate(const StringID& id);
    // Every id of the other handler, in its order.
    void addUsedTemplate(const TemplateClientHandler& other);
    // Unregisters, then forgets the id (the others keep their order).
    void removeUsedTemplate(const StringID& id);
    // Unregisters every id in list order and empties the list.
    void freeUsedTemplates();
    bool isUsedTemplate(const StringID& id) const;

    const Vector<StringID>& getUsedTemplates() const { return m_usedTemplates; }

private:
    Vector<StringID> m_usedTemplates;
};

} // namespace ZOK
