/*
 * Turns the option texts and file lists of a batch job into plain values, without opening a file
 * or talking to a device. The functions share no state, so they can be called in any order.
 * PlanDownloads sorts files by what DownloadFileExtension returns; each file ends up in exactly
 * one of steps or unknown.
 */
#include "frames/core/BatchPlan.h"

#include "device/records/FirmwareVersion.h"

#include <wx/filename.h>

UpdateOption SplitUpdateOption(const wxString& text)
{
    UpdateOption option;
    // The first ";" splits: "a;b;c" gives version "a" and file "b;c", and ";fw.rec" gives an empty
    // version.
    const int separator = text.Find(';');
    if (separator == wxNOT_FOUND)
    {
        option.file = text;
        return option;
    }
    option.version = text.Left(static_cast<size_t>(separator));
    option.file = text.Mid(static_cast<size_t>(separator) + 1);
    return option;
}

wxString DownloadFileExtension(const wxString& file)
{
    return wxFileName(file).GetExt();
}

DownloadPlan PlanDownloads(const wxArrayString& files, const wxArrayString& extensions)
{
    DownloadPlan plan;
    // Marks the files already planned, so an extension that stands twice in the table does not
    // download a file twice.
    std::vector<bool> done(files.size(), false);
    for (size_t row = 0; row < extensions.size(); ++row)
    {
        // Without this skip, an empty row would match the files that have no extension.
        if (extensions[row].empty())
            continue;
        for (size_t i = 0; i < files.size(); ++i)
        {
            if (done[i] || DownloadFileExtension(files[i]) != extensions[row])
                continue;
            done[i] = true;
            // The row decides, not the extension's text: an extension in rows 0 and 2 runs as
            // firmware.
            plan.steps.push_back(DownloadStep{files[i], row == 0});
        }
    }
    for (size_t i = 0; i < files.size(); ++i)
        if (!done[i])
            plan.unknown.Add(files[i]);
    return plan;
}

ExportTarget ParseExportOption(const wxString& text)
{
    struct Prefix
    {
        const char* text;
        ExportForm form;
    };
    // No prefix begins another, so at most one matches: ":#:a.xml" gives kParameterXMLChanged with
    // path "a.xml".
    static const Prefix kPrefixes[] = {{"::", ExportForm::kParameterXMLAll},
                                       {":#:", ExportForm::kParameterXMLChanged},
                                       {":d:", ExportForm::kUpdateFile}};
    ExportTarget target;
    for (const Prefix& prefix : kPrefixes)
    {
        wxString rest;
        if (text.StartsWith(prefix.text, &rest))
        {
            target.form = prefix.form;
            target.path = rest;
            return target;
        }
    }
    target.path = text;
    return target;
}

wxString CompanionFilePath(const wxString& firmwareFile, const wxString& extension)
{
    wxFileName name(firmwareFile);
    name.SetExt(extension);
    return name.GetFullPath();
}

wxString FormatFirmwareVersion(uint32_t version)
{
    return FormatVersionText(version);
}
