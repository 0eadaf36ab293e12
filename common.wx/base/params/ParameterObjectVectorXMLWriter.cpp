/*
 * Builds the list inside an XML tree. Each object gets its own heap-allocated writer, bound to the
 * list element, which Write hands back to EndObject for deletion.
 */
#include "common.wx/base/params/ParameterObjectVectorXMLWriter.h"

#include "common.wx/base/params/ParameterObjectXMLWriter.h"

namespace qzx
{
ParameterObjectWriter* ParameterObjectVectorXMLWriter::BeginObject()
{
    return new ParameterObjectXMLWriter(m_list);
}

bool ParameterObjectVectorXMLWriter::EndObject(ParameterObjectWriter* writer)
{
    delete writer;
    return true;
}

bool WriteParameterObjectVectorXML(XMLNode parent, const ParameterObjectVector& vector,
                                   const ParameterIdList* ids)
{
    ParameterObjectVectorXMLWriter writer(parent);
    return writer.Write(vector, ids);
}
} // namespace qzx
