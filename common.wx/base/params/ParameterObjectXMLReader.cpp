/*
 * Reads one object's texts and properties from the element last given to SetNode.
 */
#include "common.wx/base/params/ParameterObjectXMLReader.h"

namespace qzx
{
namespace
{
bool ReadAttribute(const XMLNode& node, const wxChar* name, wxString& text)
{
    const wxChar* value = node.GetAttribute(name);
    // A missing attribute reads as empty text. The vector reader then stops at a missing id, for
    // want of the "#", and skips the value when the type is empty.
    text = value ? wxString(value) : wxString();
    return true;
}
} // namespace

bool ParameterObjectXMLReader::ReadId(wxString& idText)
{
    return ReadAttribute(m_node, L"id", idText);
}

bool ParameterObjectXMLReader::ReadValue(wxString& valueText)
{
    return ReadAttribute(m_node, L"value", valueText);
}

bool ParameterObjectXMLReader::ReadType(wxString& typeText)
{
    return ReadAttribute(m_node, L"type", typeText);
}

bool ParameterObjectXMLReader::ReadProperties(PropertyMap& properties)
{
    properties.ReadXML(m_node);
    return true;
}
} // namespace qzx
