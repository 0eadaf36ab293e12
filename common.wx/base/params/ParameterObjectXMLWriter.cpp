/*
 * Puts an object's id and properties into the tree element that the constructor added.
 */
#include "common.wx/base/params/ParameterObjectXMLWriter.h"

namespace qzx
{
bool ParameterObjectXMLWriter::WriteId(const wxString& idText)
{
    m_node.AddAttribute(wxS("id"), idText);
    return true;
}

bool ParameterObjectXMLWriter::WriteProperties(const PropertyMap& properties)
{
    properties.WriteXML(m_node);
    return true;
}
} // namespace qzx
