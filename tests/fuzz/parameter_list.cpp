// Parameter lists in XML: the "parameterlist" of a file read into a parameter-object vector (ids,
// typed values, property maps), written out, read into a new vector and written again: the two
// written lists must be the same.
#include "common.wx/base/ParameterObjectVectorXMLReader.h"
#include "common.wx/base/ParameterObjectVectorXMLWriter.h"
#include "support/FuzzEnvironment.h"

#include <cstdio>
#include <cstdlib>

namespace
{
wxString Written(const qzx::ParameterObjectVector& vector)
{
    XMLNode root = XMLNode::CreateRoot(wxS("Device"));
    qzx::WriteParameterObjectVectorXML(root, vector);
    return root.ToString();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = fuzzsupport::WriteScratchFile("input.xml", data, size);
    const XMLNode root = XMLNode::ParseFile(path, wxS("Device"));
    if (root.IsEmpty())
        return 0;
    qzx::ParameterObjectVector vector;
    qzx::ReadParameterObjectVectorXML(root, vector);
    const wxString written = Written(vector);

    qzx::ParameterObjectVector again;
    if (!qzx::ReadParameterObjectVectorXML(XMLNode::ParseString(written, wxS("Device")), again) ||
        Written(again) != written)
    {
        std::fprintf(stderr, "a written parameter list reads back differently:\n%s\n---\n%s\n",
                     written.utf8_str().data(), Written(again).utf8_str().data());
        std::abort();
    }
    return 0;
}
