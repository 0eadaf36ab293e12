#pragma once
#include "common.wx/base/params/ParameterObjectVectorWriter.h"

class XMLStreamWriter;

namespace qzx
{
// Writes a vector as a "parameterlist" element straight to the stream, with the text
// ParameterObjectVectorXMLWriter's tree gives; an empty vector still writes an empty list.
class ParameterObjectVectorXMLStreamWriter : public ParameterObjectVectorWriter
{
public:
    explicit ParameterObjectVectorXMLStreamWriter(XMLStreamWriter& out) : m_out(out) {}

    bool Begin() override;
    ParameterObjectWriter* BeginObject() override;
    // Deletes the object writer.
    bool EndObject(ParameterObjectWriter* writer) override;
    bool End() override;

private:
    XMLStreamWriter& m_out;
};

// Writes a "parameterlist" of the listed objects (all for null) to the stream; false when an
// object could not be written.
bool WriteParameterObjectVectorXML(XMLStreamWriter& out, const ParameterObjectVector& vector,
                                   const ParameterIdList* ids = nullptr);
} // namespace qzx
