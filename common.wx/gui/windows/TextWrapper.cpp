/*
 * Walks a text character by character and hands each finished line to the derived class, calling
 * OnNewLine before a line is begun. OutputLine sets the flag that makes the next step start
 * afresh, so even an empty text yields one empty line.
 */
#include "common.wx/gui/windows/TextWrapper.h"

#include <wx/window.h>

namespace qzx
{
void TextWrapper::OutputLine(const wxString& line)
{
    OnOutputLine(line);
    m_startOfLine = true;
}

void TextWrapper::Wrap(wxWindow* window, const wxString& text, int widthMax)
{
    m_startOfLine = true;
    wxString line;
    size_t lineStart = 0;
    size_t lastBlank = wxString::npos;
    const size_t length = text.length();
    for (size_t pos = 0;; ++pos)
    {
        if (m_startOfLine)
        {
            m_startOfLine = false;
            OnNewLine();
            line.clear();
            lastBlank = wxString::npos;
            lineStart = pos;
        }
        // Tested after a new line is begun, so "a\n" gives two lines, "a" and an empty one.
        if (pos >= length)
        {
            OutputLine(line);
            break;
        }
        const wxUniChar ch = text[pos];
        if (ch == '\n')
        {
            OutputLine(line);
            continue;
        }
        if (ch == ' ')
            lastBlank = pos;
        line += ch;
        // Without a blank there is no place to cut, so a long word runs past the limit.
        if (widthMax >= 0 && lastBlank != wxString::npos && window)
        {
            int width = 0;
            window->GetTextExtent(line, &width, nullptr);
            // If "ab cd" grows too wide at d, the blank at 2 less the line start 0 keeps "ab", and
            // the next line begins at 3.
            if (width > widthMax)
            {
                // Cut the last word off; the walk goes on after its blank.
                line.erase(lastBlank - lineStart);
                OutputLine(line);
                pos = lastBlank;
            }
        }
    }
}
} // namespace qzx
