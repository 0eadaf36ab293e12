#pragma once
// The step plan of a batch job: the update option split, the download files ordered by kind, the
// export form of the export option, the firmware's companion file and the version texts.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// "04.12;fw.rec": version "04.12", file "fw.rec"; without ";" the whole text is the file.
struct UpdateOption
{
    wxString version;
    wxString file;
};
UpdateOption SplitUpdateOption(const wxString& text);

// One download, in the order it runs; firmware files run through the firmware update.
struct DownloadStep
{
    wxString file;
    bool firmware = false;
};
struct DownloadPlan
{
    std::vector<DownloadStep> steps;
    wxArrayString unknown; // files of no known kind, in list order
};
// The extension of the name part (after its last "."), empty without one.
wxString DownloadFileExtension(const wxString& file);
// The files grouped by the extensions in table order (the first is the firmware's), each group in
// list order; extensions compared case-sensitively. Empty extensions in the table match nothing.
DownloadPlan PlanDownloads(const wxArrayString& files, const wxArrayString& extensions);

// The save of the export option, chosen by its prefix ("::", ":#:", ":d:", tested in that order).
enum class ExportForm
{
    kParameterXMLAll,     // "::"
    kParameterXMLChanged, // ":#:"
    kUpdateFile,          // ":d:"
    kParameterFile,       // no prefix: the whole text is the path
};
struct ExportTarget
{
    ExportForm form = ExportForm::kParameterFile;
    wxString path;
};
ExportTarget ParseExportOption(const wxString& text);

// The firmware file's path with its extension replaced (or added).
wxString CompanionFilePath(const wxString& firmwareFile, const wxString& extension);

// "%02d.%02d" of the high and the low half.
wxString FormatFirmwareVersion(uint32_t version);
