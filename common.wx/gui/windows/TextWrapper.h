#pragma once
#include <wx/string.h>

class wxWindow;

namespace qzx
{
// Splits a text into lines at its line feeds and, with a width limit, at the last
// blank before a line grows wider than the limit (measured in the window's font).
class TextWrapper
{
public:
    virtual ~TextWrapper() = default;

    // widthMax < 0: no limit, lines break only at line feeds.
    void Wrap(wxWindow* window, const wxString& text, int widthMax);

protected:
    virtual void OnOutputLine(const wxString& line) = 0;
    virtual void OnNewLine() {}

private:
    void OutputLine(const wxString& line);

    bool m_startOfLine = true;
};
} // namespace qzx
