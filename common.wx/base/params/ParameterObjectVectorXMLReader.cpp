/*
 * Feeds the base reader's loop with the "parameter" children of one list element, each search
 * going on from the position that the last one left.
 */
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"

namespace qzx
{
bool ParameterObjectVectorXMLReader::Begin()
{
    if (m_list.IsEmpty())
        return false;
    m_count = m_list.GetChildNodeCountByName(wxS("parameter"));
    m_position = 0;
    return true;
}

ParameterObjectReader* ParameterObjectVectorXMLReader::NextObject()
{
    const XMLNode node = m_list.FindChildNode(wxS("parameter"), &m_position);
    if (node.IsEmpty())
        return nullptr;
    // The same reader is pointed at the next element, which ends the use of the previous one.
    m_reader.SetNode(node);
    return &m_reader;
}

bool ReadParameterObjectVectorXML(const XMLNode& parent, ParameterObjectVector& vector)
{
    ParameterObjectVectorXMLReader reader(parent);
    return reader.Read(vector);
}
} // namespace qzx
