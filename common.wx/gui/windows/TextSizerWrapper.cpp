#include "common.wx/gui/windows/TextSizerWrapper.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace qzx
{
wxBoxSizer* TextSizerWrapper::CreateSizer(const wxString& text, int widthMax)
{
    m_sizer = new wxBoxSizer(wxVERTICAL);
    Wrap(m_window, text, widthMax);
    return m_sizer;
}

void TextSizerWrapper::OnOutputLine(const wxString& line)
{
    if (line.empty())
        m_sizer->Add(5, m_window->GetCharHeight());
    else
        m_sizer->Add(
            new wxStaticText(m_window, wxID_ANY, line, wxDefaultPosition, wxDefaultSize, 0, "staticText"));
}
} // namespace qzx
