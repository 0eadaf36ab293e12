#pragma once
#include "common.wx/gui/windows/TextWrapper.h"

class wxBoxSizer;

namespace qzx
{
// Fills a vertical box sizer with one static text (name "staticText") per wrapped line;
// an empty line becomes a spacer 5 pixels wide and one character high.
class TextSizerWrapper : public TextWrapper
{
public:
    explicit TextSizerWrapper(wxWindow* window) : m_window(window) {}

    wxBoxSizer* CreateSizer(const wxString& text, int widthMax);

protected:
    void OnOutputLine(const wxString& line) override;

private:
    wxWindow* m_window;
    wxBoxSizer* m_sizer = nullptr;
};
} // namespace qzx
