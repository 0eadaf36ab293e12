/*
 * Writes the list element around its objects in stream order. Write calls Begin to open the
 * element, gets a new object writer for each object, and calls End to close the element.
 */
#include "common.wx/base/params/ParameterObjectVectorXMLStreamWriter.h"

#include "common.wx/base/formats/XMLStreamWriter.h"
#include "common.wx/base/params/ParameterObjectXMLStreamWriter.h"

namespace qzx
{
bool ParameterObjectVectorXMLStreamWriter::Begin()
{
    m_out.StartElement(wxS("parameterlist"));
    return true;
}

ParameterObjectWriter* ParameterObjectVectorXMLStreamWriter::BeginObject()
{
    // Write gives this pointer back to EndObject, which must delete it.
    return new ParameterObjectXMLStreamWriter(m_out);
}

bool ParameterObjectVectorXMLStreamWriter::EndObject(ParameterObjectWriter* writer)
{
    delete writer;
    return true;
}

bool ParameterObjectVectorXMLStreamWriter::End()
{
    m_out.EndElement();
    return true;
}

bool WriteParameterObjectVectorXML(XMLStreamWriter& out, const ParameterObjectVector& vector,
                                   const ParameterIdList* ids)
{
    ParameterObjectVectorXMLStreamWriter writer(out);
    return writer.Write(vector, ids);
}
} // namespace qzx
