/*
 * Exports the document's contents to text files: a tab-separated list of device details, an XML
 * dump of the parameter objects, and an EtherCAT description made by expanding a template. Each
 * export first gathers its complete output as an array of lines and then hands it to WriteExport,
 * which writes the file and shows a failure to the user. Problems found while gathering end the
 * export before the target file is touched. The boolean result tells the caller whether the file
 * was written.
 */
#include "app/AppBusyCursor.h"
#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/EtherCatTemplate.h"
#include "app/core/ExportTextFile.h"
#include "common.wx/base/formats/ScopeFile.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/params/ParameterObjectVectorXMLWriter.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/base/texts/SystemErrorLine.h"
#include "device/definitions/EtherCatDataTypes.h"
#include "device/params/ParameterObjectQueries.h"
#include "device/records/NativeID.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/intl.h>

#include <string>

namespace
{
const wxString kValue = wxS("value");
const wxString kTemplateFileName = wxS("EtherCatTemplate.xml");
const wxString kXmlDeclaration = wxS("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");

struct DeviceInfoLine
{
    const wxChar* key;
    uint32_t id;
};

// The file lists its lines in this order; an object the document does not hold is left out.
constexpr DeviceInfoLine kDeviceInfoLines[] = {
    {wxS("BARCODE"), 0x5000B},  {wxS("SERIAL"), 0x50006},    {wxS("HARDWARE"), 0x50001},
    {wxS("SOFTWARE"), 0xC0001}, {wxS("PARAMETER"), 0x50003}, {wxS("PCSVERSION"), 0xC0002},
};

// Writes the lines; a failure is shown (E10213 for a target that cannot be replaced, else E10202)
// with the system error line of the call that failed.
bool WriteExport(wxWindow* parent, const wxString& path, const wxArrayString& lines)
{
    int systemError = 0;
    wxString message;
    switch (WriteExportTextFile(path, lines, &systemError))
    {
    case ExportTextResult::kWritten:
        return true;
    case ExportTextResult::kCannotReplace:
        message = qzx::StandardTexts::ErrorFileRemove.Format1(path);
        break;
    case ExportTextResult::kCannotWrite:
        message = qzx::StandardTexts::ErrorFileCreate.Format1(path);
        break;
    }
    ShowErrorMessage(parent, AddSystemErrorLine(message, static_cast<uint32_t>(systemError)));
    return false;
}

// The whole file as ISO-8859-1 text; false when it cannot be read.
bool ReadLatin1File(const wxString& path, wxString& text)
{
    wxFFile file(path, wxS("rb"));
    if (!file.IsOpened())
        return false;
    std::string bytes;
    char buffer[65536];
    for (;;)
    {
        const size_t n = file.Read(buffer, sizeof buffer);
        bytes.append(buffer, n);
        if (n < sizeof buffer)
            break;
    }
    // A short read ends the loop at the end of the file as well as on an error, and this call
    // tells the two apart.
    if (file.Error())
        return false;
    // ISO-8859-1 assigns a character to each byte value, so the conversion copes with whatever
    // bytes the template holds; the explicit size keeps zero bytes from cutting the text.
    text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return true;
}
} // namespace

bool InverterDocument::ExportDeviceInfo(const wxString& path)
{
    AppBusyCursor busy;
    wxArrayString lines;
    // The %c format follows the current locale, so the layout of date and time is not fixed.
    lines.Add(wxS("DATETIME\t") + wxDateTime::Now().Format(wxS("%c")));
    for (const DeviceInfoLine& line : kDeviceInfoLines)
    {
        const auto id = static_cast<int32_t>(line.id);
        if (m_parameters.HasObject(id))
            lines.Add(wxString(line.key) + wxS("\t") + m_parameters.GetString(id, kValue, wxString()));
    }
    return WriteExport(GetDocumentWindow(), path, lines);
}

// Without the all flag, just the objects of the kinds kParameter and kMMI are written, and no
// scope recording. The tree is finished in memory first, so an E1401 leaves an existing file as it
// was.
bool InverterDocument::SaveDeviceParameterXML(const wxString& path, bool all)
{
    AppBusyCursor busy;
    XMLNode root = XMLNode::CreateRoot(wxS("DevParameterVector"));
    qzx::ParameterIdList ids;
    for (size_t i = 0; i < m_parameters.GetCount(); ++i)
    {
        const int32_t id = m_parameters.GetIdAt(i);
        const uint32_t kind = NativeIDKind(static_cast<uint32_t>(id));
        if (all || kind == IDKind::kParameter || kind == IDKind::kMMI)
            ids.push_back(id);
    }
    if (!qzx::WriteParameterObjectVectorXML(root, m_parameters, &ids))
    {
        ShowErrorMessage(GetDocumentWindow(), CatalogueTexts::E1401.GetText());
        return false;
    }
    // A recording is added once it is complete; one still in progress is passed over without a
    // message and the export goes on.
    if (all && m_scopeDisplayData && m_scopeDisplayData->GetState() == ScopeDisplayData::State::kComplete &&
        !WriteScopeFile(*m_scopeDisplayData, root))
    {
        ShowErrorMessage(GetDocumentWindow(), CatalogueTexts::E1401.GetText());
        return false;
    }
    wxArrayString lines;
    lines.Add(wxGetTranslation(kXmlDeclaration));
    // The writer ends its lines with LF; every line of the file ends with CR LF.
    for (const wxString& line : SplitTextLines(root.ToString()))
        lines.Add(line);
    return WriteExport(GetDocumentWindow(), path, lines);
}

bool InverterDocument::ExportEtherCATTemplate(const wxString& path)
{
    return ExportEtherCATTemplate(path, GetResourceFilePath(kTemplateFileName));
}

bool InverterDocument::ExportEtherCATTemplate(const wxString& path, const wxString& templatePath)
{
    AppBusyCursor busy;
    if (!wxFileExists(templatePath))
    {
        ShowErrorMessage(GetDocumentWindow(), CatalogueTexts::E1402.Format1(templatePath));
        return false;
    }
    wxString text;
    if (!ReadLatin1File(templatePath, text))
        return false;
    // The data type is looked up for ids that have a name; for others the datum goes back with an
    // empty name.
    const EtherCatDatumLookup lookup = [this](uint32_t id)
    {
        EtherCatDatum datum;
        datum.name = FormatValueTableText(id, m_parameters, wxString());
        if (!datum.name.empty())
            datum.dataType = GetEtherCatDataType(id, m_parameters, wxString());
        return datum;
    };
    wxArrayString lines;
    uint32_t unknownId = 0;
    if (!ExpandEtherCatTemplate(SplitTextLines(text), lookup, lines, unknownId))
    {
        // The message shows the low 16 bits as a signed number: 0x20170 gives 368, 0x2FFFF gives
        // -1.
        const wxString index =
            wxString::Format(wxS("%d"), static_cast<int>(static_cast<int16_t>(unknownId & 0xFFFF)));
        const wxString value = m_parameters.GetString(static_cast<int32_t>(unknownId), kValue, wxString());
        ShowErrorMessage(GetDocumentWindow(),
                         CatalogueTexts::E1403.Format3(index, value, GetEtherCatDataTypesPath()));
        return false;
    }
    return WriteExport(GetDocumentWindow(), path, lines);
}
