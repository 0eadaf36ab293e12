#include "common.wx/base/system/AtomicFileConfig.h"

#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/system/AtomicFileWriter.h"
#include "common.wx/base/texts/StandardTexts.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/arrstr.h>
#include <wx/strconv.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qzx
{
// The settings read from the file, line by line as far as they are text.
struct AtomicFileConfig::Contents
{
    std::string text;
    int error = 0;
    size_t lineNotText = 0;
};

namespace
{
// The settings as they are written, in one string that grows as strings grow, not by each line.
class TextOutput : public wxOutputStream
{
public:
    const std::string& Text() const { return m_text; }

private:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        m_text.append(static_cast<const char*>(buffer), size);
        return size;
    }

    std::string m_text;
};

// UTF-8 as RFC 3629 has it (no overlong form, surrogate or code point beyond U+10FFFF), without a
// zero byte.
bool IsUtf8Text(const char* text, size_t size)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; i < size;)
    {
        const unsigned char lead = bytes[i];
        if (lead == 0)
            return false;
        size_t length = 1;
        unsigned char low = 0x80; // the range of the byte after the lead
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        else if (lead >= 0x80)
            return false;
        if (length > size - i)
            return false;
        for (size_t k = 1; k < length; ++k)
            if (bytes[i + k] < (k == 1 ? low : 0x80) || bytes[i + k] > (k == 1 ? high : 0xBF))
                return false;
        i += length;
    }
    return true;
}

// The lines of the bytes that are UTF-8 text without a zero byte; the first one that is not is
// noted and left out.
void KeepTextLines(const std::string& bytes, std::string& text, size_t& lineNotText)
{
    size_t line = 1;
    for (size_t start = 0; start < bytes.size(); ++line)
    {
        size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        if (IsUtf8Text(bytes.data() + start, end - start))
            text.append(bytes, start, end - start);
        else if (lineNotText == 0)
            lineNotText = line;
        start = end;
    }
}

// The group a header line names as the configuration finds it: "[", the name ("\\" takes the next
// character as it is), "]"; the path split as wxSplitPath splits it, in lower case (the
// configuration compares group names regardless of case). None for a line that is no header.
std::optional<wxString> HeaderGroup(const wxString& line)
{
    wxString::const_iterator at = line.begin();
    while (at != line.end() && wxIsspace(*at))
        ++at;
    if (at == line.end() || *at != '[')
        return std::nullopt;
    wxString name;
    for (++at; at != line.end() && *at != ']'; ++at)
    {
        if (*at == '\\' && ++at == line.end())
            break;
        name += *at;
    }
    if (at == line.end())
        return std::nullopt;
    wxString path;
    std::vector<size_t> ends; // where each part of the path ends in it
    wxString part;
    name.MakeLower();
    for (wxString::const_iterator c = name.begin();; ++c)
    {
        if (c != name.end() && *c != '/')
        {
            part += *c;
            continue;
        }
        // As wxSplitPath: "." is skipped (and stays the start of the next part), ".." goes up.
        if (part == wxS(".."))
        {
            if (!ends.empty())
                ends.pop_back();
            path.Truncate(ends.empty() ? 0 : ends.back());
            part.clear();
        }
        else if (!part.empty() && part != wxS("."))
        {
            path += wxS("/") + part;
            ends.push_back(path.length());
            part.clear();
        }
        if (c == name.end())
            break;
    }
    return path;
}

// The name of the entry the line holds as the configuration finds it: after blanks, up to the first
// "=" that no "\\" takes as it is, without the blanks after it and with each "\\" dropped that takes
// the next character as it is; in lower case (the configuration compares names regardless of case).
// Empty for an entry without a name; none for a line that is no entry.
std::optional<wxString> EntryName(const wxString& line)
{
    wxString::const_iterator at = line.begin();
    while (at != line.end() && wxIsspace(*at))
        ++at;
    if (at == line.end() || *at == ';' || *at == '#' || *at == '[')
        return std::nullopt;
    const wxString::const_iterator start = at;
    while (at != line.end() && *at != '=')
        if (*at++ == '\\' && at != line.end())
            ++at;
    if (at == line.end())
        return std::nullopt;
    wxString raw(start, at);
    raw.Trim();
    wxString name;
    for (wxString::const_iterator c = raw.begin(); c != raw.end(); ++c)
    {
        if (*c == '\\' && ++c == raw.end())
            break;
        name += *c;
    }
    return name.MakeLower();
}

// The text as the configuration can read it without failing its own checks, and as it writes it
// again with one entry per name: the lines of a group whose header appears more than once gathered
// after its first header, in their order (the configuration reads them as one group); such a later
// header, an entry without a name and each entry whose name comes again later in its group (the
// configuration takes the last one) kept as comments. Lines end where the configuration ends them
// (CR LF, LF or CR).
void MendLines(std::string& text)
{
    struct Line
    {
        wxString text;
        std::optional<wxString> entry;
        bool comment;
    };
    wxString lines = wxString::FromUTF8(text.data(), text.size());
    lines.Replace(wxS("\r\n"), wxS("\n"));
    lines.Replace(wxS("\r"), wxS("\n"));
    wxArrayString split = wxSplit(lines, '\n', '\0');
    if (!split.empty() && split.back().empty())
        split.pop_back();                         // after the last line's end
    std::vector<wxString> order;                  // the groups by their first header
    std::map<wxString, std::vector<Line>> groups; // the lines of each group; the root's come first
    wxString current;
    bool mended = false;
    for (const wxString& line : split)
    {
        const std::optional<wxString> group = HeaderGroup(line);
        const bool repeated = group && !group->empty() && groups.count(*group) != 0;
        if (group)
        {
            current = *group;
            if (!repeated && !current.empty())
                order.push_back(current);
        }
        groups[current].push_back({line, group ? std::nullopt : EntryName(line), repeated});
    }
    for (auto& [group, groupLines] : groups)
    {
        std::set<wxString> later;
        for (auto line = groupLines.rbegin(); line != groupLines.rend(); ++line)
            if (line->entry && (line->entry->empty() || !later.insert(*line->entry).second))
                line->comment = true;
        for (const Line& line : groupLines)
            mended = mended || line.comment;
    }
    if (!mended)
        return;
    wxString gathered;
    const auto gather = [&gathered](const std::vector<Line>& groupLines)
    {
        for (const Line& line : groupLines)
            gathered += (line.comment ? wxS("# ") : wxString()) + line.text + wxS("\n");
    };
    gather(groups[wxString()]);
    for (const wxString& group : order)
        gather(groups[group]);
    const wxScopedCharBuffer utf8 = gathered.utf8_str();
    text.assign(utf8.data(), utf8.length());
}

// The file's bytes; a missing file is an empty one.
int ReadBytes(const std::string& path, std::string& bytes)
{
    struct stat st;
    // No file, also where a file stands in the place of its folder: nothing to read (but nowhere
    // to write).
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    // A pipe or a device would never end or could block the start.
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    if (st.st_size > static_cast<off_t>(AtomicFileConfig::kLargestFile))
        return EFBIG;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    char buffer[65536];
    for (;;)
    {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        else if (bytes.size() + static_cast<size_t>(n) > AtomicFileConfig::kLargestFile)
            error = EFBIG;
        else
            bytes.append(buffer, static_cast<size_t>(n));
        if (n <= 0 || error != 0)
            break;
    }
    ::close(fd);
    return error;
}

// errno of what keeps the file from being written: a file in its place that is not a regular
// file with write permission, or a nearest existing folder that is no folder with write permission
// (the new file is written beside the old one and replaces it there).
int FindWriteError(const std::string& path)
{
    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists)
    {
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        if (!S_ISREG(st.st_mode))
            return EINVAL;
        if (::access(path.c_str(), W_OK) != 0)
            return errno;
    }
    else if (errno != ENOENT)
        return errno;
    std::error_code failed;
    std::filesystem::path folder = std::filesystem::absolute(path, failed);
    if (failed)
        return failed.value();
    for (;;)
    {
        const std::filesystem::path parent = folder.parent_path();
        if (parent == folder)
            return ENOENT;
        folder = parent;
        if (::stat(folder.c_str(), &st) == 0)
        {
            if (!S_ISDIR(st.st_mode))
                return ENOTDIR;
            return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
        }
        if (errno != ENOENT || exists)
            return errno;
    }
}
} // namespace

AtomicFileConfig::Contents AtomicFileConfig::ReadContents(const wxString& path)
{
    Contents contents;
    if (path.empty())
        return contents;
    std::string bytes;
    contents.error = ReadBytes(std::string(path.fn_str()), bytes);
    if (contents.error == 0)
        KeepTextLines(bytes, contents.text, contents.lineNotText);
    MendLines(contents.text);
    return contents;
}

AtomicFileConfig::AtomicFileConfig(const wxString& filePath)
    : AtomicFileConfig(filePath, ReadContents(filePath))
{
}

AtomicFileConfig::AtomicFileConfig(const wxString& filePath, const Contents& contents)
    : wxFileConfig(*std::make_unique<wxMemoryInputStream>(contents.text.data(), contents.text.size()),
                   wxConvUTF8),
      m_filePath(filePath), m_readError(contents.error), m_lineNotText(contents.lineNotText)
{
    SetExpandEnvVars(false);
    // A file that was not read whole is never written: that says it all.
    if (IsReadWhole() && !m_filePath.empty())
        m_writeError = FindWriteError(std::string(m_filePath.fn_str()));
}

AtomicFileConfig::~AtomicFileConfig()
{
    Flush();
}

wxString AtomicFileConfig::GetProblem() const
{
    if (m_readError != 0)
        return StandardTexts::ErrorConfFileRead.Format2(m_filePath, FormatSystemError(m_readError));
    if (m_lineNotText != 0)
        return StandardTexts::ErrorConfFileRead.Format2(
            m_filePath,
            StandardTexts::ConfFileLineNotText.Format1(wxString::Format(wxS("%zu"), m_lineNotText)));
    if (m_writeError != 0)
        return StandardTexts::ErrorConfFileWrite.Format2(m_filePath, FormatSystemError(m_writeError));
    return wxString();
}

void AtomicFileConfig::SetProblemHandler(std::function<void(const wxString&)> handler)
{
    m_handler = std::move(handler);
    Tell();
}

void AtomicFileConfig::Tell()
{
    if (m_told || !m_handler)
        return;
    const wxString problem = GetProblem();
    if (problem.empty())
        return;
    m_told = true;
    m_handler(problem);
}

bool AtomicFileConfig::Changed(bool changed)
{
    if (changed)
        m_dirty = true;
    return changed;
}

bool AtomicFileConfig::Flush(bool)
{
    if (!m_dirty || m_filePath.empty())
        return true;
    if (!IsReadWhole())
        return false;
    wxLogNull quiet;
    const std::string path(m_filePath.fn_str());
    int error = FindWriteError(path);
    const wxFileName file(m_filePath);
    if (error == 0 && !wxFileName::DirExists(file.GetPath()) &&
        !wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL))
    {
        error = FindWriteError(path);
        if (error == 0)
            error = EIO;
    }
    if (error == 0)
    {
        TextOutput text;
        AtomicFileWriter out;
        if (!Save(text, wxConvUTF8))
            error = EIO;
        else if (!out.Open(m_filePath) || !out.Write(text.Text().data(), text.Text().size()) || !out.Commit())
            error = out.GetLastError() != 0 ? out.GetLastError() : EIO;
    }
    if (error != 0)
    {
        m_writeError = error;
        Tell();
        return false;
    }
    m_dirty = false;
    return true;
}

bool AtomicFileConfig::RenameEntry(const wxString& oldName, const wxString& newName)
{
    return Changed(wxFileConfig::RenameEntry(oldName, newName));
}

bool AtomicFileConfig::RenameGroup(const wxString& oldName, const wxString& newName)
{
    return Changed(wxFileConfig::RenameGroup(oldName, newName));
}

bool AtomicFileConfig::DeleteEntry(const wxString& key, bool groupIfEmptyAlso)
{
    return Changed(wxFileConfig::DeleteEntry(key, groupIfEmptyAlso));
}

bool AtomicFileConfig::DeleteGroup(const wxString& key)
{
    return Changed(wxFileConfig::DeleteGroup(key));
}

bool AtomicFileConfig::DeleteAll()
{
    return Changed(wxFileConfig::DeleteAll());
}

bool AtomicFileConfig::DoWriteString(const wxString& key, const wxString& value)
{
    return Changed(wxFileConfig::DoWriteString(key, value));
}

bool AtomicFileConfig::DoWriteLong(const wxString& key, long value)
{
    return Changed(wxFileConfig::DoWriteLong(key, value));
}

bool AtomicFileConfig::DoWriteBinary(const wxString& key, const wxMemoryBuffer& buf)
{
    return Changed(wxFileConfig::DoWriteBinary(key, buf));
}
} // namespace qzx
