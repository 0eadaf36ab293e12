#pragma once
#include "common.wx/base/params/ParameterObjectWriter.h"

class XMLStreamWriter;

namespace qzx
{
// Writes one object as a "parameter" element straight to the stream: Begin starts the element,
// End ends it.
class ParameterObjectXMLStreamWriter : public ParameterObjectWriter
{
public:
    explicit ParameterObjectXMLStreamWriter(XMLStreamWriter& out) : m_out(out) {}

    bool Begin() override;
    bool WriteId(const wxString& idText) override;
    bool WriteProperties(const PropertyMap& properties) override;
    bool End() override;

private:
    XMLStreamWriter& m_out;
};
} // namespace qzx
