// The EtherCAT export: any template text exported for a document with mapped process data. The
// export succeeds with UTF-8 lines each ended by CR LF, and every marker line becomes the entry
// blocks; with an unknown data type it fails and the previous output stays as it was.
#include "app/document/InverterDocument.h"
#include "app/core/EtherCatTemplate.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/values/VariantConversion.h"
#include "support/FakeDefinitionAccess.h"
#include "support/FileBytes.h"
#include "support/FuzzEnvironment.h"
#include "support/RecordingDeviceServices.h"

#include <string>

namespace
{
void Map(InverterDocument& document, uint32_t id, int32_t value, const wxString& names, const wxString& types)
{
    auto& objects = document.GetParameters();
    const auto key = static_cast<int32_t>(id);
    objects.CreateAndSetProperty(key, "value", MakeLongVariant(value), SetMode::AssignOrAdd);
    objects.SetProperty(key, "value_table", names, SetMode::AssignOrAdd);
    if (types.empty())
        objects.RemoveProperty(key, "ethercat_data_types");
    else
        objects.SetProperty(key, "ethercat_data_types", types, SetMode::AssignOrAdd);
}

// Marker lines of the template as the export reads it (ISO-8859-1).
size_t CountMarkerLines(const uint8_t* data, size_t size, size_t& inputs)
{
    const wxString text(reinterpret_cast<const char*>(data), wxConvISO8859_1, size);
    size_t markers = 0;
    inputs = 0;
    for (const wxString& line : SplitTextLines(text))
    {
        const EtherCatMarker marker = FindEtherCatMarker(line).marker;
        if (marker != EtherCatMarker::kNone)
            ++markers;
        if (marker == EtherCatMarker::kInput)
            ++inputs;
    }
    return markers;
}

size_t CountOf(const std::string& bytes, const std::string& what)
{
    size_t count = 0;
    for (size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + what.size()))
        ++count;
    return count;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    testsupport::RecordingDeviceServices services;
    testsupport::FakeDefinitionAccess definitions;
    qzx::MessageRecorder messages;
    const wxString templatePath = fuzzsupport::WriteScratchFile("template.xml", data, size);
    const std::string output = fuzzsupport::ScratchDir() + "/ecat.xml";
    testsupport::WriteFileBytes(output, "old");

    InverterDocument document;
    Map(document, 0x20070, 1, "1:Speed & <more>", "1:DINT");    // input, sub index 3
    Map(document, 0x20071, 0, "1:Speed", "1:DINT");             // not mapped
    Map(document, 0x20086, 2, "2:Control \"word\"", "2:UDINT"); // output, sub index 3
    if (!document.ExportEtherCATTemplate(output, templatePath))
        fuzzsupport::Fail("the export of a readable template failed");
    const std::string bytes = testsupport::ReadFileBytes(output);
    if (!bytes.empty() && wxString::FromUTF8(bytes.data(), bytes.size()).empty())
        fuzzsupport::Fail("the export is not UTF-8");
    for (size_t at = bytes.find('\r'); at != std::string::npos; at = bytes.find('\r', at + 1))
        if (at + 1 == bytes.size() || bytes[at + 1] != '\n')
            fuzzsupport::Fail("a CR without LF");
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        if (at == 0 || bytes[at - 1] != '\r')
            fuzzsupport::Fail("a line end without CR");
    if (!bytes.empty() && (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0))
        fuzzsupport::Fail("the last line has no line end");
    size_t inputs = 0;
    const size_t markers = CountMarkerLines(data, size, inputs);
    if (CountOf(bytes, "\t<SubIndex>3</SubIndex>\r\n") < markers ||
        CountOf(bytes, "Speed &amp; &lt;more&gt;") < inputs)
        fuzzsupport::Fail("a marker line did not become its entry block");

    // An unknown data type: nothing is written when the template has a marker line.
    testsupport::WriteFileBytes(output, "old");
    Map(document, 0x20070, 1, "1:Speed", "");
    Map(document, 0x20086, 2, "2:Control", "");
    const bool written = document.ExportEtherCATTemplate(output, templatePath);
    if (written == (markers > 0))
        fuzzsupport::Fail("an unknown data type was not refused exactly when a marker line exists");
    if (!written && testsupport::ReadFileBytes(output) != "old")
        fuzzsupport::Fail("a refused export changed the previous output");
    return 0;
}
