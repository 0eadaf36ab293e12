#include "frames/core/ToolList.h"

#include "common.wx/base/formats/CsvLine.h"

#include <wx/convauto.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/textfile.h>

namespace
{
const wxString kWait = wxS("wait");
const wxString kNoWait = wxS("nowait");
} // namespace

ToolLine SplitToolLine(const wxString& line)
{
    const wxArrayString fields = CsvLine(line, wxString(), wxS("\"")).GetFields();
    ToolLine tool;
    if (fields.size() > 0)
        tool.name = fields[0];
    if (fields.size() > 1)
        tool.type = fields[1];
    if (fields.size() > 2)
        tool.command = fields[2];
    return tool;
}

bool IsValidToolLine(const wxString& line)
{
    const wxArrayString fields = CsvLine(line, wxString(), wxS("\"")).GetFields();
    return fields.size() >= 3 && !fields[0].empty() && (fields[1] == kWait || fields[1] == kNoWait) &&
           !fields[2].empty();
}

wxArrayString SelectToolLines(const wxArrayString& lines,
                              const std::function<void(size_t lineNumber, const ToolLine& tool)>& invalid)
{
    wxArrayString tools;
    for (size_t i = 1; i < lines.size(); ++i)
    {
        const wxString& line = lines[i];
        if (line.empty())
            continue;
        if (IsValidToolLine(line))
            tools.Add(line);
        else if (invalid)
            invalid(i + 1, SplitToolLine(line));
    }
    return tools;
}

ToolListRead ReadToolListLines(const wxString& path, wxArrayString& lines)
{
    lines.clear();
    // Something that is there but no readable file (a folder) is unreadable, not missing; a folder
    // is not opened at all (reading one asks for an absurd length).
    if (wxDirExists(path))
        return ToolListRead::kUnreadable;
    if (!wxFileExists(path))
        return ToolListRead::kMissing;
    wxLogNull quiet; // the caller reports a failure in its own words
    wxTextFile file;
    if (!file.Open(path, wxConvAuto()))
        return ToolListRead::kUnreadable;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
        lines.Add(file.GetLine(i));
    return ToolListRead::kRead;
}
