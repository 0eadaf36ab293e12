#pragma once
#include "common.wx/base/params/ParameterObjectReader.h"
#include "common.wx/base/formats/XMLNode.h"

namespace qzx
{
// Reads one "parameter" element: the attributes "id", "value", "type" and its "property-map".
class ParameterObjectXMLReader : public ParameterObjectReader
{
public:
    void SetNode(const XMLNode& node) { m_node = node; }

    bool Begin() override { return true; }
    bool ReadId(wxString& idText) override;
    bool ReadValue(wxString& valueText) override;
    bool ReadType(wxString& typeText) override;
    bool ReadProperties(PropertyMap& properties) override;
    bool End() override { return true; }

private:
    XMLNode m_node;
};
} // namespace qzx
