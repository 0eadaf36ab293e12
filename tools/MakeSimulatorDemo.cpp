// Readable parameter list -> the encoded parameter file that opens as the simulated drive:
//   make_simulator_demo <simulator-demo.xml> <@SIMULATOR@.inv>
// Fails (exit 1, nothing written) when the list cannot be read or lacks an object the simulator
// document needs. With --plain first, any readable list is written (the factory-settings files):
//   make_simulator_demo --plain <factory-03.88.xml> <03.88.default>
// With --changes <list.xml> first, that list's properties are laid over the main list's (the
// drives of the amortisation edition: the demo with another motor's rating):
//   make_simulator_demo --changes <amortisation-3.xml> <simulator-demo.xml> <@SIMULATOR@amortisation-3.inv>
#include "app/core/FileKind.h"
#include "app/core/startup/SimulatorDemoCheck.h"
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
    const bool changed = argc == 5 && std::strcmp(argv[1], "--changes") == 0;
    if (argc != 3 && !plain && !changed)
        return Fail("usage: make_simulator_demo [--plain | --changes <changes.xml>] <list.xml> <output.inv>");
    wxInitializer initializer;
    if (!initializer.IsOk())
        return Fail("wxWidgets did not start");
    const int first = plain ? 2 : changed ? 3 : 1;
    const wxString input = wxString::FromUTF8(argv[first]);
    const wxString output = wxString::FromUTF8(argv[first + 1]);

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
    if (changed)
    {
        // The reader adds the properties to the objects already read.
        const wxString changesPath = wxString::FromUTF8(argv[2]);
        const XMLNode changes = XMLNode::ParseFile(changesPath, kind.GetRootName(), &results);
        if (results.error != kXMLErrorNone || changes.IsEmpty() ||
            !qzx::ReadParameterObjectVectorXML(changes, objects))
            return Fail(changesPath + ": the list of changes cannot be read");
    }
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
