/*
 * Streams one object as an XML element, so the calls must come in document order: Begin, WriteId,
 * WriteProperties, End.
 */
#include "common.wx/base/params/ParameterObjectXMLStreamWriter.h"

#include "common.wx/base/formats/XMLStreamWriter.h"

namespace qzx
{
bool ParameterObjectXMLStreamWriter::Begin()
{
    m_out.StartElement(wxS("parameter"));
    return true;
}

bool ParameterObjectXMLStreamWriter::WriteId(const wxString& idText)
{
    // An attribute belongs to the start tag, so it goes out before the properties.
    m_out.AddAttribute(wxS("id"), idText);
    return true;
}

bool ParameterObjectXMLStreamWriter::WriteProperties(const PropertyMap& properties)
{
    properties.WriteXML(m_out);
    return true;
}

bool ParameterObjectXMLStreamWriter::End()
{
    m_out.EndElement();
    return true;
}
} // namespace qzx
