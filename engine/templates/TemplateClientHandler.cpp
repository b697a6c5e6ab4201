/*
 * Keeps one owner's list of template ids in step with the client table of the template database,
 * where the handler's own address is the client, so giving an id back here can destroy a template
 * that has no other client.
 */
#include "engine/templates/TemplateClientHandler.h"

#include <algorithm>

#include "engine/templates/TemplateDatabase.h"

namespace ZOK {

TemplateClientHandler::~TemplateClientHandler() { freeUsedTemplates(); }

void TemplateClientHandler::addUsedTemplate(const StringID& id) {
    // Uses are not counted: after adding A twice, a single removeUsedTemplate(A) drops it.
    if (isUsedTemplate(id))
        return;
    m_usedTemplates.push_back(id);
    // A handler works without the template database, keeping its list alone (tools, tests that load no templates).
    if (TemplateDatabase* db = TemplateDatabase::instance())
        db->addTemplateClient(id, this);
}

void TemplateClientHandler::addUsedTemplate(const TemplateClientHandler& other) {
    if (&other == this)
        return;
    for (const StringID& id : other.m_usedTemplates)
        addUsedTemplate(id);
}

void TemplateClientHandler::removeUsedTemplate(const StringID& id) {
    auto it = std::find(m_usedTemplates.begin(), m_usedTemplates.end(), id);
    if (it == m_usedTemplates.end())
        return;
    // No template database: see addUsedTemplate.
    if (TemplateDatabase* db = TemplateDatabase::instance())
        db->removeTemplateClient(id, this);
    // Erased last, because id may refer to an element of this very list and the database call
    // above still reads it.
    m_usedTemplates.erase(it);
}

void TemplateClientHandler::freeUsedTemplates() {
    // No template database: see addUsedTemplate.
    if (TemplateDatabase* db = TemplateDatabase::instance())
        for (const StringID& id : m_usedTemplates)
            db->removeTemplateClient(id, this);
    // With the list empty, a later call, such as the destructor's, gives nothing back twice.
    m_usedTemplates.clear();
}

bool TemplateClientHandler::isUsedTemplate(const StringID& id) const {
    return std::find(m_usedTemplates.begin(), m_usedTemplates.end(), id) != m_usedTemplates.end();
}

} // namespace ZOK
