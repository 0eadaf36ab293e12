/*
 * Turns wrapped text into a column of static texts and can later change the wording in place. Both
 * paths use the base class's line splitting: creating adds a sizer item as each line arrives,
 * while updating collects the lines first and compares them with the items already there.
 */
#include "common.wx/gui/windows/TextSizerWrapper.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

namespace qzx
{
namespace
{
class LineCollector : public TextWrapper
{
public:
    std::vector<wxString> lines;

protected:
    void OnOutputLine(const wxString& line) override { lines.push_back(line); }
};
} // namespace

wxBoxSizer* TextSizerWrapper::CreateSizer(const wxString& text, int widthMax)
{
    // Set before Wrap, because OnOutputLine adds each line to this sizer while Wrap runs.
    m_sizer = new wxBoxSizer(wxVERTICAL);
    Wrap(m_window, text, widthMax);
    return m_sizer;
}

bool TextSizerWrapper::UpdateSizer(wxSizer* sizer, const wxString& text, int widthMax)
{
    if (!sizer)
        return false;
    LineCollector collector;
    collector.Wrap(m_window, text, widthMax);
    const wxSizerItemList& items = sizer->GetChildren();
    if (items.size() != collector.lines.size())
        return false;
    // The whole sizer is checked before any label changes, so a mismatch at the last line leaves
    // the earlier ones as they were. A spacer goes in as null, which keeps the indexes equal to
    // those of the lines.
    std::vector<wxStaticText*> labels;
    size_t index = 0;
    for (const wxSizerItem* item : items)
    {
        const bool empty = collector.lines[index++].empty();
        auto* label = dynamic_cast<wxStaticText*>(item->GetWindow());
        if (empty ? !item->IsSpacer() : !label)
            return false;
        labels.push_back(label);
    }
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] && labels[i]->GetLabel() != collector.lines[i])
            labels[i]->SetLabel(collector.lines[i]);
    return true;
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
