// The program's command line: argument vectors (the input split at zero bytes) through the parser
// table and the mapping to the run's fields. With the download switch every positional argument is
// a download file: the same line with "-d" in front must move all of them, in order.
#include "app/core/startup/CommandLineArguments.h"
#include "app/core/startup/PortArgument.h"
#include "support/FuzzEnvironment.h"

#include <vector>

namespace
{
wxArrayString Positional(const CommandLineArguments& arguments)
{
    wxArrayString all = arguments.files;
    for (const wxString& file : arguments.batchJob.downloadFiles)
        all.Add(file);
    return all;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<wxString> line{wxS("DREVANpc")};
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i)
        if (i == size || data[i] == 0)
        {
            line.push_back(fuzzsupport::BytesAsUtf8Text(data + start, i - start));
            start = i + 1;
        }
    if (line.size() > 64)
        return 0;

    const CommandLineParse parse = ParseCommandLine(line);
    if (!parse.accepted)
    {
        if (parse.errorText.empty())
            fuzzsupport::Fail(wxS("a refused line without the parser's message"));
        return 0;
    }
    const CommandLineArguments& arguments = parse.arguments;
    if (!arguments.files.empty() && !arguments.batchJob.downloadFiles.empty())
        fuzzsupport::Fail(wxS("positional arguments split between files and download files"));
    for (const wxString& file : arguments.files)
        PortDevicePath(IsPortArgument(file) ? file : wxString());

    std::vector<wxString> download = line;
    download.insert(download.begin() + 1, wxS("-d"));
    const CommandLineParse withDownload = ParseCommandLine(download);
    if (!withDownload.accepted)
        fuzzsupport::Fail(wxS("\"-d\" in front refuses an accepted line"));
    if (!withDownload.arguments.files.empty())
        fuzzsupport::Fail(wxS("with \"-d\" a positional argument is still a file"));
    if (withDownload.arguments.batchJob.downloadFiles != Positional(arguments))
        fuzzsupport::Fail(wxS("with \"-d\" the download files are not the positional arguments"));
    return 0;
}
