#pragma once
#include "common.wx/base/params/ParameterObjectVectorReader.h"
#include "common.wx/base/params/ParameterObjectXMLReader.h"
#include "common.wx/base/formats/XMLNode.h"

namespace qzx
{
// Reads the "parameter" elements of the first "parameterlist" child of the parent.
class ParameterObjectVectorXMLReader : public ParameterObjectVectorReader
{
public:
    explicit ParameterObjectVectorXMLReader(const XMLNode& parent)
        : m_list(parent.FindChildNode(wxS("parameterlist")))
    {
    }

    // False when the parent has no "parameterlist".
    bool Begin() override;
    ParameterObjectReader* NextObject() override;

private:
    XMLNode m_list;
    ParameterObjectXMLReader m_reader; // reused for every element
    int m_count = 0;
    int m_position = 0;
};

// Reads the parent's "parameterlist" into the vector; false when there is none or an id is
// malformed.
bool ReadParameterObjectVectorXML(const XMLNode& parent, ParameterObjectVector& vector);
} // namespace qzx
