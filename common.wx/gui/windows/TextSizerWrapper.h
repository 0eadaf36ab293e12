#pragma once
#include "common.wx/gui/windows/TextWrapper.h"

class wxBoxSizer;
class wxSizer;

namespace qzx
{
// Fills a vertical box sizer with one static text (name "staticText") per wrapped line;
// an empty line becomes a spacer 5 pixels wide and one character high.
class TextSizerWrapper : public TextWrapper
{
public:
    explicit TextSizerWrapper(wxWindow* window) : m_window(window) {}

    wxBoxSizer* CreateSizer(const wxString& text, int widthMax);
    // Gives the lines of the text to a sizer made by CreateSizer, keeping its windows; false, with
    // the sizer untouched, when the text's lines do not match the sizer's items one to one.
    bool UpdateSizer(wxSizer* sizer, const wxString& text, int widthMax);

protected:
    void OnOutputLine(const wxString& line) override;

private:
    wxWindow* m_window;
    wxBoxSizer* m_sizer = nullptr;
};
} // namespace qzx
