/*
 * Turns the raw argument list into a CommandLineArguments value. ParseCommandLine copies the
 * arguments into a writable argv, lets DescribeCommandLine declare the table and refuses malformed
 * long options itself. After that the toolkit's parser runs with its messages captured, and
 * ReadCommandLine collects the options of an accepted line.
 */
#include "app/core/startup/CommandLineArguments.h"

#include "app/core/startup/CommandLineTable.h"

#include <wx/cmdline.h>
#include <wx/msgout.h>

#include <algorithm>
#include <cwctype>
#include <string>

namespace
{
// Collects what the parser prints, in place of the process's message output.
class CapturedMessageOutput : public wxMessageOutput
{
public:
    // Takes over the process-wide output here and gives it back in the destructor, so the object
    // must live no longer than one parse.
    CapturedMessageOutput() : m_previous(wxMessageOutput::Set(this)) {}
    ~CapturedMessageOutput() override { wxMessageOutput::Set(m_previous); }
    CapturedMessageOutput(const CapturedMessageOutput&) = delete;
    CapturedMessageOutput& operator=(const CapturedMessageOutput&) = delete;

    void Output(const wxString& text) override
    {
        m_text += text;
        if (!m_text.EndsWith(wxS("\n")))
            m_text += wxS("\n");
    }
    const wxString& Text() const { return m_text; }

private:
    wxMessageOutput* m_previous;
    wxString m_text;
};

void FoundText(const wxCmdLineParser& parser, const char* name, wxString& value)
{
    // The separate variable keeps the default in value when the option is absent.
    wxString found;
    if (parser.Found(name, &found))
        value = found;
}
} // namespace

CommandLineArguments ReadCommandLine(const wxCmdLineParser& parser)
{
    CommandLineArguments result;
    const bool download = parser.Found("d");
    for (size_t i = 0; i < parser.GetParamCount(); ++i)
        (download ? result.batchJob.downloadFiles : result.files).Add(parser.GetParam(i));
    // A help request returns with the positional arguments and this flag; the remaining options
    // keep their defaults.
    result.help = parser.Found("?");
    if (result.help)
        return result;
    result.batch = parser.Found("b");
    result.quiet = parser.Found("q");
    result.batchJob.reset = parser.Found("r");
    FoundText(parser, "l", result.language);
    FoundText(parser, "i", result.interface);
    FoundText(parser, "m", result.batchJob.mmiLanguage);
    FoundText(parser, "x", result.batchJob.exportSpec);
    FoundText(parser, "u", result.batchJob.update);
    FoundText(parser, "e", result.batchJob.eolFile);
    return result;
}

CommandLineParse ParseCommandLine(const std::vector<wxString>& commandLine)
{
    std::vector<std::wstring> texts;
    // An empty argument names nothing, and the toolkit's parser asserts on one: it is left out.
    for (const wxString& argument : commandLine)
        if (texts.empty() || !argument.empty())
            texts.push_back(argument.ToStdWstring());
    if (texts.empty())
        texts.push_back(L"DREVANpc");
    // These pointers refer into the strings of texts, which must not grow or change while argv is
    // in use.
    std::vector<wxChar*> argv;
    for (std::wstring& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    wxCmdLineParser parser;
    parser.SetCmdLine(static_cast<int>(texts.size()), argv.data());
    DescribeCommandLine(parser);

    CommandLineParse result;
    // Filled before the checks, so that a line refused by the loop below carries the usage as
    // well.
    result.usage = parser.GetUsageString();
    // The toolkit's parser asserts on a long option whose name is not a plain word: refused here.
    for (size_t i = 1; i < texts.size(); ++i)
    {
        const std::wstring& text = texts[i];
        if (text.size() <= 2 || text[0] != L'-' || text[1] != L'-')
            continue;
        // For "--lang=de" the "=" stands at 6, less the two dashes gives 4 characters: "lang".
        // "--=x" gives an empty name and is refused.
        const std::wstring name =
            text.substr(2, text.find(L'=') == std::wstring::npos ? std::wstring::npos : text.find(L'=') - 2);
        const bool plain =
            !name.empty() &&
            std::all_of(name.begin(), name.end(),
                        [](wchar_t c) { return (c < 128 && std::iswalnum(c)) || c == L'_' || c == L'-'; });
        if (!plain)
        {
            result.errorText = wxString::Format("Unknown long option '%s'", wxString(name));
            return result;
        }
    }
    int status = 0;
    {
        CapturedMessageOutput captured;
        status = parser.Parse(true);
        result.errorText = captured.Text();
    }
    result.accepted = status == 0;
    if (result.accepted)
        result.arguments = ReadCommandLine(parser);
    return result;
}
