#pragma once
#include "common.wx/base/params/ParameterObjectVectorWriter.h"
#include "common.wx/base/formats/XMLNode.h"

namespace qzx
{
// Writes a vector as a "parameterlist" element with one "parameter" per object; the list element
// is added to the parent at construction, so an empty vector still leaves an empty list.
class ParameterObjectVectorXMLWriter : public ParameterObjectVectorWriter
{
public:
    explicit ParameterObjectVectorXMLWriter(XMLNode parent) : m_list(parent.AddChild(wxS("parameterlist"))) {}

    ParameterObjectWriter* BeginObject() override;
    // Deletes the object writer.
    bool EndObject(ParameterObjectWriter* writer) override;

private:
    XMLNode m_list;
};

// Adds a "parameterlist" of the listed objects (all for null) to the parent; true.
bool WriteParameterObjectVectorXML(XMLNode parent, const ParameterObjectVector& vector,
                                   const ParameterIdList* ids = nullptr);
} // namespace qzx
