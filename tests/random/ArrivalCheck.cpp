#include "ArrivalCheck.h"

#include "FailureWatch.h"
#include "InputLog.h"
#include "app/document/InverterDocument.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "items/values/ControlItemWithEdit.h"
#include "params/ParameterGrid.h"

#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// The number a shown text begins with ("60.00 s" is 60); NaN when it begins with none.
double LeadingNumber(const wxString& text)
{
    wxString number;
    for (const wxUniChar c : text.Strip(wxString::both))
    {
        if (!(wxIsdigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            break;
        number += c;
    }
    double value = 0;
    return !number.empty() && number.ToCDouble(&value) ? value : std::numeric_limits<double>::quiet_NaN();
}

bool SameNumber(double a, double b)
{
    // Records hold single-precision values.
    return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Whether the text is the typed one with keys left out: what a lost key leaves.
bool LostKeysOf(const wxString& got, const wxString& typed)
{
    if (got.empty() || got.length() >= typed.length())
        return false;
    size_t at = 0;
    for (const wxUniChar c : typed)
        if (at < got.length() && got[at] == c)
            ++at;
    return at == got.length();
}

// The open popup of a value edit, if any.
qzx::PopupWindow* OpenPopup()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* popup = dynamic_cast<qzx::PopupWindow*>(window);
            popup && popup->IsShown() && !popup->IsBeingDeleted())
            return popup;
    return nullptr;
}

bool PopupShowsError()
{
    auto* popup = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(OpenPopup());
    return popup && popup->IsErrorShown();
}
} // namespace

ArrivalCheck::ArrivalCheck(ParameterGrid* grid, int col, Kind kind, const std::string& where)
    : m_kind(kind), m_where(where), m_grid(grid), m_col(col)
{
    if (!grid->GetDocument() || col < 0 || col >= static_cast<int>(grid->GetColumns().size()))
        return;
    m_document = grid->GetDocument();
    m_key = grid->GetColumns()[col].key;
    m_ids = grid->GetIds();
    Snapshot();
}

ArrivalCheck::ArrivalCheck(ControlItemWithEdit* item, Kind kind, const std::string& where)
    : m_kind(kind), m_where(where), m_item(item)
{
    if (!item->GetDocument() || !item->GetValueControl())
        return;
    m_document = item->GetDocument();
    m_key = item->GetProperties().GetAsString("displayed property", "value");
    m_ids = {item->GetNativeID()};
    Snapshot();
}

void ArrivalCheck::Snapshot()
{
    for (const uint32_t id : m_ids)
        m_before[id] = DocumentText(id);
    m_boxesBefore = FailureWatch::MessageBoxes();
}

wxString ArrivalCheck::DocumentText(uint32_t id) const
{
    if (!m_document)
        return wxString();
    if (m_kind == Kind::kText)
        return m_document->GetString(id, m_key, wxString());
    const double value = m_document->GetDouble(id, m_key, std::numeric_limits<double>::quiet_NaN());
    return std::isnan(value) ? wxString() : wxString::FromCDouble(value);
}

bool ArrivalCheck::ShownText(uint32_t id, wxString& text) const
{
    if (m_grid)
    {
        const int row = m_grid->FindRow(id);
        if (row < 0 || m_col >= m_grid->GetNumberCols())
            return false;
        text = m_grid->GetCellText(row, m_col);
        return true;
    }
    if (m_item && m_item->GetValueControl())
    {
        text = m_item->GetValueControl()->GetLabel();
        return true;
    }
    return false;
}

bool ArrivalCheck::Same(const wxString& a, const wxString& b) const
{
    if (m_kind == Kind::kText)
        return a == b;
    const double x = LeadingNumber(a);
    const double y = LeadingNumber(b);
    return !std::isnan(x) && !std::isnan(y) && SameNumber(x, y);
}

bool ArrivalCheck::IsFresh(const wxString& text) const
{
    return std::none_of(m_before.begin(), m_before.end(),
                        [&](const auto& held) { return Same(held.second, text); });
}

void ArrivalCheck::Add(const wxString& text, const std::string& confirm)
{
    m_typed.push_back({text, confirm});
}

std::string ArrivalCheck::TypedText() const
{
    std::string text;
    for (const Typed& typed : m_typed)
        text += (text.empty() ? "" : ", ") + Utf8(typed.text) + " " + typed.confirm;
    return text;
}

bool ArrivalCheck::Refused() const
{
    return FailureWatch::MessageBoxes() > m_boxesBefore || PopupShowsError();
}

std::vector<uint32_t>::const_iterator ArrivalCheck::HolderOf(const wxString& text) const
{
    return std::find_if(m_ids.begin(), m_ids.end(),
                        [&](uint32_t id) { return Same(DocumentText(id), text); });
}

bool ArrivalCheck::Settled() const
{
    if (Refused())
        return true;
    if (OpenPopup())
        return false;
    // Between two edits of a burst no popup is open: the keys are handled once the last value has
    // arrived (or been refused); a value that does not arrive is told when the wait ends.
    if (!m_typed.empty() && m_document && HolderOf(m_typed.back().text) == m_ids.end())
        return false;
    // A cell shows a written value once the document's notification has reached its grid.
    for (const Typed& entry : m_typed)
        for (const uint32_t id : m_ids)
        {
            wxString shown;
            if (Same(DocumentText(id), entry.text) && ShownText(id, shown) && !Same(shown, entry.text))
                return false;
        }
    return true;
}

void ArrivalCheck::Verify() const
{
    if (m_typed.empty())
        return;
    const std::string typed = "typed " + TypedText() + " into " + m_where;
    if (Refused())
    {
        InputLog::Get().Note("refused: " + typed +
                             (PopupShowsError() ? " (the popup's error row)"
                                                : " (message box: " + FailureWatch::LastMessage() + ")"));
        return;
    }
    if (qzx::PopupWindow* popup = OpenPopup())
    {
        auto* edit = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(popup);
        InputLog::Get().Fail(typed + ": the edit stayed open after its confirming key" +
                             (edit && edit->GetTextField()
                                  ? ", showing '" + Utf8(edit->GetTextField()->GetValue()) + "'"
                                  : std::string()));
    }
    if (!m_document)
    {
        InputLog::Get().Note("not checked, the document is gone: " + typed);
        return;
    }
    std::vector<std::string> faults;
    // The last typed value is held by a cell, and shown there; the ones before it were replaced.
    const wxString& last = m_typed.back().text;
    const auto holder = HolderOf(last);
    wxString shown;
    if (holder == m_ids.end())
        faults.push_back(Utf8(last) + " arrived nowhere");
    else if (ShownText(*holder, shown) && !Same(shown, last))
        faults.push_back("the document holds " + Utf8(last) + ", the " + (m_grid ? "cell" : "field") +
                         " shows '" + Utf8(shown) + "'");
    // A changed value that is a typed one with keys left out.
    for (const uint32_t id : m_ids)
    {
        const wxString now = DocumentText(id);
        const auto before = m_before.find(id);
        if (before != m_before.end() && Same(before->second, now))
            continue;
        for (const Typed& entry : m_typed)
            if (!Same(now, entry.text) && LostKeysOf(now, entry.text))
                faults.push_back("got " + Utf8(now) + " (parameter " + std::to_string(id & 0xFFFF) + ")");
    }
    if (faults.empty())
    {
        InputLog::Get().Note("arrived: " + typed);
        return;
    }
    std::string text;
    for (const std::string& fault : faults)
        text += (text.empty() ? "" : "; ") + fault;
    InputLog::Get().Fail("what arrives: " + typed + ": " + text);
}
