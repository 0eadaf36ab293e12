// Readable parameter list -> the encoded parameter file that opens as the simulated drive:
//   make_simulator_demo <simulator-demo.xml> <@SIMULATOR@.inv>
// Fails (exit 1, nothing written) when the list cannot be read or lacks an object the simulator
// document needs. With --plain first, any readable list is written (the factory-settings files):
//   make_simulator_demo --plain <factory-03.88.xml> <03.88.default>
#include "app/core/FileKind.h"
#include "app/core/SimulatorDemoCheck.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "common.wx/base/params/ParameterObjectVectorXMLWriter.h"

#include <wx/init.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
int Fail(const wxString& text)
{
    std::fprintf(stderr, "make_simulator_demo: %s\n", static_cast<const char*>(text.utf8_str()));
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    const bool plain = argc == 4 && std::strcmp(argv[1], "--plain") == 0;
    if (argc != 3 && !plain)
        return Fail("usage: make_simulator_demo [--plain] <list.xml> <output.inv>");
    wxInitializer initializer;
    if (!initializer.IsOk())
        return Fail("wxWidgets did not start");
    const wxString input = wxString::FromUTF8(argv[plain ? 2 : 1]);
    const wxString output = wxString::FromUTF8(argv[plain ? 3 : 2]);

    FileKind kind;
    InitParameterFileKind(kind);
    XMLResults results;
    const XMLNode list = XMLNode::ParseFile(input, kind.GetRootName(), &results);
    if (results.error != kXMLErrorNone || list.IsEmpty())
        return Fail(wxString::Format("%s: no <%s> element (XML error %d at line %d)", input,
                                     kind.GetRootName(), results.error, results.line));
    qzx::ParameterObjectVector objects;
    if (!qzx::ReadParameterObjectVectorXML(list, objects))
        return Fail(input + ": the parameter list cannot be read");
    const std::vector<wxString> missing = plain ? std::vector<wxString>() : FindMissingDemoObjects(objects);
    if (!missing.empty())
    {
        for (const wxString& line : missing)
            Fail(input + ": missing " + line);
        return 1;
    }

    qzxEncodedXMLFile file(kind);
    file.Reset();
    qzx::WriteParameterObjectVectorXML(file.root, objects);
    const EncodedFileResult result = file.Save(output);
    if (result.code != kEncodedFileOk)
        return Fail(FormatEncodedXMLFileResult(result, output));
    return 0;
}
