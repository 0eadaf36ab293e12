/*
 * Passes each question straight on to the document, so that code asking through the
 * ControlItemQuery interface needs no knowledge of the document class. The query holds the
 * document by reference and must not outlive it; it suits a temporary made for one call, as in
 * CreateDefaultControlItem.
 */
#include "items/DocumentItemQuery.h"

#include "app/document/InverterDocument.h"

bool DocumentItemQuery::HasDataSets() const
{
    return m_document.HasDataSets();
}

bool DocumentItemQuery::HasObject(uint32_t nativeId) const
{
    return m_document.HasObject(nativeId);
}

bool DocumentItemQuery::CanRead(uint32_t nativeId) const
{
    return m_document.CanRead(nativeId);
}

bool DocumentItemQuery::CanWrite(uint32_t nativeId) const
{
    return m_document.CanWrite(nativeId);
}

bool DocumentItemQuery::HasProperty(uint32_t nativeId, const wxString& name) const
{
    return m_document.HasProperty(nativeId, name);
}

bool DocumentItemQuery::GetBool(uint32_t nativeId, const wxString& name, bool defaultValue) const
{
    return m_document.GetBool(nativeId, name, defaultValue);
}

bool DocumentItemQuery::IsPropertyType(uint32_t nativeId, const wxString& name,
                                       const wxString& typeName) const
{
    return m_document.IsPropertyType(nativeId, name, typeName);
}
