// The batch job's step plan: the input split at zero bytes gives the update option, the export
// option and the download files. Every file lands in exactly one step or in the unknown list,
// the kind order holds and firmware steps are the files of the first extension.
#include "frames/core/BatchPlan.h"
#include "support/FuzzEnvironment.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<wxString> parts;
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i)
        if (i == size || data[i] == 0)
        {
            parts.push_back(fuzzsupport::BytesAsUtf8Text(data + start, i - start));
            start = i + 1;
        }
    if (parts.size() < 2 || parts.size() > 64)
        return 0;

    const UpdateOption update = SplitUpdateOption(parts[0]);
    if (!update.version.empty() && update.version + ";" + update.file != parts[0])
        std::abort();
    const ExportTarget target = ParseExportOption(parts[1]);
    if (!parts[1].EndsWith(target.path))
        std::abort();

    wxArrayString extensions;
    for (const char* extension : {"rec", "invdownload", "inv", "invmot"})
        extensions.Add(extension);
    wxArrayString files;
    for (size_t i = 2; i < parts.size(); ++i)
        files.Add(parts[i]);
    const DownloadPlan plan = PlanDownloads(files, extensions);
    if (plan.steps.size() + plan.unknown.size() != files.size())
        std::abort();
    int lastRow = -1;
    for (const DownloadStep& step : plan.steps)
    {
        const int row = extensions.Index(DownloadFileExtension(step.file), true);
        if (row < lastRow || row == wxNOT_FOUND || step.firmware != (row == 0))
            std::abort();
        lastRow = row;
    }
    for (const wxString& file : plan.unknown)
        if (extensions.Index(DownloadFileExtension(file), true) != wxNOT_FOUND)
            std::abort();
    return 0;
}
