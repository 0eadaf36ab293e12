#pragma once
#include "common.wx/base/params/ParameterObjectWriter.h"
#include "common.wx/base/formats/XMLNode.h"

namespace qzx
{
// Writes one object as a "parameter" element, which the constructor adds to the list element.
class ParameterObjectXMLWriter : public ParameterObjectWriter
{
public:
    explicit ParameterObjectXMLWriter(XMLNode list) : m_node(list.AddChild(wxS("parameter"))) {}

    bool Begin() override { return true; }
    bool WriteId(const wxString& idText) override;
    bool WriteProperties(const PropertyMap& properties) override;
    bool End() override { return true; }

private:
    XMLNode m_node;
};
} // namespace qzx
