/*
 * Checks that values typed into a parameter grid column or a control item's field reach the
 * document, in the order typed, and turn up in no other watched cell. Construction records what
 * the parameters hold and how many dialogs have come so far; Add then notes a typed value, and
 * Sample collects the values its parameter takes from there on. Settled is polled until there is
 * nothing left to wait for, and Verify then writes the verdict to the input log, with the findings
 * of Faults. An event filter samples at popup confirmations too, so that quickly following values
 * are not missed.
 */
#include "ArrivalCheck.h"

#include "FailureWatch.h"
#include "InputLog.h"
#include "app/document/InverterDocument.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/PopupWindowOKEvent.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "items/values/ControlItemWithEdit.h"
#include "params/ParameterGrid.h"

#include <wx/eventfilter.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <utility>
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
    // ToCDouble accepts only a text that is a number as a whole and reads a point as the decimal
    // sign whatever the locale. Collected characters such as "1-2" or "5e" therefore give NaN.
    return !number.empty() && number.ToCDouble(&value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// The limit is a millionth of the larger magnitude, but at least 1e-6: 1000 and 1000.0005 are the
// same (limit about 0.001), 0 and 0.00001 are not.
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
    // Walks the typed text once and steps on in the shorter one at each match. For "15" out of
    // "125", the 1 and the 5 match and the 2 is passed over, so the end is reached and the answer
    // is true.
    size_t at = 0;
    for (const wxUniChar c : typed)
        if (at < got.length() && got[at] == c)
            ++at;
    return at == got.length();
}

// The outer window itself counts as within; a null pointer on either side gives false.
bool Within(const wxWindow* window, const wxWindow* outer)
{
    for (; window && outer; window = window->GetParent())
        if (window == outer)
            return true;
    return false;
}

// The control a popup edits, and its window, as a failure names them.
std::string OwnerName(const qzx::PopupWindow* popup)
{
    const wxWindow* owner = popup->GetOwner();
    if (!owner)
        return "no control";
    std::string cell;
    // A cell's popup belongs to a control somewhere inside the grid, so the climb replaces that
    // control by the grid and names the cell by the cursor row, counted from 1.
    for (const wxWindow* window = owner; window; window = window->GetParent())
        if (const auto* grid = dynamic_cast<const ParameterGrid*>(window))
        {
            owner = grid;
            cell = "cell " + std::to_string(grid->GetGridCursorRow() + 1) + " of ";
        }
    const auto* top =
        dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<wxWindow*>(owner)));
    return cell + Utf8(owner->GetClassInfo()->GetClassName()) + " '" + Utf8(owner->GetName()) + "' in " +
           (top ? "'" + Utf8(top->GetTitle()) + "'" : std::string("no window"));
}

std::string Listed(const std::vector<wxString>& values)
{
    std::string text;
    for (const wxString& value : values)
        text += (text.empty() ? "" : ", ") + Utf8(value);
    return text.empty() ? "nothing" : text;
}

// Every check that waits for its values: each popup's confirmation has them take what their
// cells hold before the value it confirms is stored.
class ConfirmationWatch final : public wxEventFilter
{
public:
    static void Add(ArrivalCheck* check)
    {
        // Made at the first check and kept for the life of the process; Remove reaches it through
        // s_watch.
        static ConfirmationWatch* watch = new ConfirmationWatch;
        s_watch = watch;
        // The filter is installed with the first check and taken off with the last. Installing it
        // again for a second check would link it to itself in wxWidgets' filter list.
        if (watch->m_checks.empty())
            wxEvtHandler::AddFilter(watch);
        watch->m_checks.push_back(check);
    }
    static void Remove(ArrivalCheck* check)
    {
        auto& checks = s_watch->m_checks;
        checks.erase(std::remove(checks.begin(), checks.end(), check), checks.end());
        if (checks.empty())
            wxEvtHandler::RemoveFilter(s_watch);
    }

    // Filters run before the event's handlers, so the samples still see the old value. With 5 and
    // then 7 typed into one cell, the confirmation of 7 records the 5 that a later poll would find
    // overwritten. Event_Skip lets the event go on as usual.
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == qzxEVT_POPUP_OK)
            for (ArrivalCheck* check : m_checks)
                check->Sample();
        return Event_Skip;
    }

private:
    static inline ConfirmationWatch* s_watch = nullptr;
    std::vector<ArrivalCheck*> m_checks;
};
} // namespace

ArrivalCheck::ArrivalCheck(ParameterGrid* grid, int col, Kind kind, const std::string& where)
    : m_kind(kind), m_where(where), m_grid(grid), m_col(col)
{
    // Registered ahead of the early return because the destructor removes the check in either
    // case.
    ConfirmationWatch::Add(this);
    if (!grid->GetDocument() || col < 0 || col >= static_cast<int>(grid->GetColumns().size()))
        return;
    m_document = grid->GetDocument();
    m_key = grid->GetColumns()[static_cast<size_t>(col)].key;
    m_ids = grid->GetIds();
    // All parameters of the grid are recorded, not only those typed into, because Faults looks for
    // stray values in the rest.
    for (const uint32_t id : m_ids)
        m_before[id] = DocumentText(id);
    // Only boxes and dialogs beyond these counts belong to this check.
    m_boxesBefore = FailureWatch::MessageBoxes();
    m_dialogsBefore = FailureWatch::ModalDialogs();
}

ArrivalCheck::ArrivalCheck(ControlItemWithEdit* item, Kind kind, const std::string& where)
    : m_kind(kind), m_where(where), m_item(item)
{
    ConfirmationWatch::Add(this);
    if (!item->GetDocument() || !item->GetValueControl())
        return;
    m_document = item->GetDocument();
    // An item names the property it shows; without a name it is "value".
    m_key = item->GetProperties().GetAsString("displayed property", "value");
    m_ids = {item->GetNativeID()};
    m_before[m_ids.front()] = DocumentText(m_ids.front());
    m_boxesBefore = FailureWatch::MessageBoxes();
    m_dialogsBefore = FailureWatch::ModalDialogs();
}

ArrivalCheck::~ArrivalCheck()
{
    ConfirmationWatch::Remove(this);
}

// An item check has one parameter and is addressed by a negative row. A grid check looks the row
// up in the ids taken at construction, not in the grid's present rows. 0 stands for no parameter.
uint32_t ArrivalCheck::IdOf(int row) const
{
    if (m_item)
        return row < 0 ? m_ids.front() : 0;
    return row >= 0 && static_cast<size_t>(row) < m_ids.size() ? m_ids[static_cast<size_t>(row)] : 0;
}

wxString ArrivalCheck::DocumentText(uint32_t id) const
{
    if (!m_document)
        return wxString();
    if (m_kind == Kind::kText)
        return m_document->GetString(id, m_key, wxString());
    // NaN as the default tells a missing number from a real 0; it becomes an empty text.
    const double value = m_document->GetDouble(id, m_key, std::numeric_limits<double>::quiet_NaN());
    return std::isnan(value) ? wxString() : wxString::FromCDouble(value);
}

// False means that the parameter is shown nowhere at present: its row or column is gone, or the
// control is. Callers then judge the document alone.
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

// Texts must match exactly. Numbers are compared by their leading part, so "60.00 s" equals "60",
// and a side without a number equals nothing, not even another empty text.
bool ArrivalCheck::Same(const wxString& a, const wxString& b) const
{
    if (m_kind == Kind::kText)
        return a == b;
    const double x = LeadingNumber(a);
    const double y = LeadingNumber(b);
    return !std::isnan(x) && !std::isnan(y) && SameNumber(x, y);
}

std::string ArrivalCheck::CellName(uint32_t id) const
{
    // The name uses the low 16 bits of the id: 0x20170 is called parameter 368.
    const std::string parameter = "parameter " + std::to_string(id & 0xFFFF);
    if (!m_grid)
        return "the field of " + parameter;
    const int row = m_grid->FindRow(id);
    return "cell " + (row < 0 ? std::string("?") : std::to_string(row + 1)) + " (" + parameter + ")";
}

// A value is fit for typing only if its arrival can be seen as a change: it must differ from what
// the cell held at the start and from what was already typed there. A row without a parameter is
// never fresh.
bool ArrivalCheck::IsFresh(int row, const wxString& text) const
{
    const uint32_t id = IdOf(row);
    const auto before = m_before.find(id);
    return id != 0 && before != m_before.end() && !Same(before->second, text) &&
           std::none_of(m_typed.begin(), m_typed.end(),
                        [&](const Typed& typed) { return typed.id == id && Same(typed.text, text); });
}

void ArrivalCheck::Add(int row, const wxString& text, const std::string& keys)
{
    const uint32_t id = IdOf(row);
    m_typed.push_back({text, keys, id});
    // emplace leaves an existing entry alone, so a second value for the same cell keeps the first
    // one's starting text and history.
    m_held.emplace(id, Held{m_before[id], {}});
}

// Lets the check go on with another grid, provided it shows the same document, the same ids in the
// same order and the same property in the watched column. Otherwise it returns false and the check
// stays as it was.
bool ArrivalCheck::Attach(ParameterGrid* grid)
{
    if (!grid || !m_document || grid->GetDocument() != m_document.get() || grid->GetIds() != m_ids ||
        m_col >= static_cast<int>(grid->GetColumns().size()) ||
        grid->GetColumns()[static_cast<size_t>(m_col)].key != m_key)
        return false;
    m_grid = grid;
    return true;
}

bool ArrivalCheck::Attach(ControlItemWithEdit* item)
{
    // A column of 0 or more marks a grid check, which an item cannot take over.
    if (!item || !m_document || m_col >= 0 || item->GetDocument() != m_document.get() || m_ids.size() != 1 ||
        item->GetNativeID() != m_ids.front() ||
        item->GetProperties().GetAsString("displayed property", "value") != m_key)
        return false;
    m_item = item;
    return true;
}

// Notes a cell that must stay as it is, both in the document and on screen; Faults compares the
// two later. A position outside the grid is ignored.
void ArrivalCheck::Keep(ParameterGrid* grid, int row, int col, const std::string& what)
{
    if (!grid || !grid->GetDocument() || row < 0 || static_cast<size_t>(row) >= grid->GetIds().size() ||
        col < 0 || col >= static_cast<int>(grid->GetColumns().size()))
        return;
    const uint32_t id = grid->GetIds()[static_cast<size_t>(row)];
    const wxString key = grid->GetColumns()[static_cast<size_t>(col)].key;
    InverterDocument* document = grid->GetDocument();
    m_kept.push_back({grid, document, id, key, col, document->GetString(id, key, wxString()),
                      grid->GetCellText(row, col), what});
}

// For keys that went partly elsewhere: the texts are the values that may arrive instead of the
// typed ones, and an empty list means that none may. Parameters in alsoIn are left out of the
// search for stray values.
void ArrivalCheck::ArrivedOnly(const std::vector<wxString>& texts, std::vector<uint32_t> alsoIn)
{
    m_onlyRest = true;
    m_rests = texts;
    m_alsoIn = std::move(alsoIn);
}

// Parameters that are shown nowhere do not count against the answer.
bool ArrivalCheck::ShowsWhatIsHeld() const
{
    for (const auto& entry : m_held)
    {
        wxString shown;
        if (ShownText(entry.first, shown) && !Same(shown, DocumentText(entry.first)))
            return false;
    }
    return true;
}

std::string ArrivalCheck::HeldText() const
{
    return m_typed.empty() ? std::string() : Utf8(DocumentText(m_typed.back().id));
}

std::string ArrivalCheck::TypedText() const
{
    std::string text;
    for (const Typed& typed : m_typed)
        text += (text.empty() ? "" : ", ") + Utf8(typed.text) + " " + typed.keys;
    return text;
}

void ArrivalCheck::Sample()
{
    for (auto& [id, held] : m_held)
    {
        const wxString now = DocumentText(id);
        const wxString& last = held.since.empty() ? held.before : held.since.back();
        // Only changes are added: with 5 before, the readings 5, 7, 7, 9 leave the history 7, 9.
        // Faults compares this history with the typed values.
        if (now != last && !(now.empty() && last.empty()))
            held.since.push_back(now);
    }
}

// Returns the index of the first new message box that names a parameter typed into, by label or by
// number, or -1. Boxes about other things are not taken as a refusal.
long ArrivalCheck::RefusingBox() const
{
    if (!m_document)
        return -1;
    for (long box = m_boxesBefore; box < FailureWatch::MessageBoxes(); ++box)
    {
        const wxString message = wxString::FromUTF8(FailureWatch::Message(box));
        for (const auto& [id, held] : m_held)
        {
            const wxString label = m_document->GetString(id, "label", wxString());
            const wxString number = m_document->GetString(id, "drevan_id", wxString());
            // Every text contains the empty one, so a missing label or number must not be searched
            // for.
            if ((!label.empty() && message.Contains(label)) || (!number.empty() && message.Contains(number)))
                return box;
        }
    }
    return -1;
}

bool ArrivalCheck::PopupRefusesLast() const
{
    auto* popup = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(OpenPopup());
    if (!popup || !popup->IsErrorShown() || !popup->GetTextField() || m_typed.empty())
        return false;
    const Typed& last = m_typed.back();
    // The popup must belong to the cell typed into last: in a grid its owner lies within the grid
    // and the cursor stands on that cell. The test for row 0 or above keeps a missing row, -1,
    // from matching a grid without a cursor.
    const bool own = m_grid ? Within(popup->GetOwner(), m_grid.get()) && m_grid->FindRow(last.id) >= 0 &&
                                  m_grid->GetGridCursorRow() == m_grid->FindRow(last.id) &&
                                  m_grid->GetGridCursorCol() == m_col
                            : m_item && (Within(popup->GetOwner(), m_item->GetValueControl()) ||
                                         Within(popup->GetOwner(), m_item.get()));
    // Once the text in the field differs from the typed one, the error row no longer speaks of
    // that value.
    return own && popup->GetTextField()->GetValue() == last.text;
}

// A dialog that came up during the typing takes the keys. A box that refuses a typed value is an
// answer to it instead and does not count as an interruption.
bool ArrivalCheck::Interrupted() const
{
    return FailureWatch::ModalDialogs() > m_dialogsBefore && RefusingBox() < 0;
}

// Lists what the parameter should take, in order. With 5, 7 and 99 typed into one cell and the
// last refused, that is 5, 7; a refusal in another cell leaves this list whole.
std::vector<wxString> ArrivalCheck::Expected(uint32_t id, bool lastRefused) const
{
    std::vector<wxString> values;
    if (m_onlyRest)
    {
        // The first of the possible texts stands for the value to wait for; Faults accepts the
        // others too.
        if (!m_rests.empty() && !m_typed.empty() && m_typed.back().id == id)
            values.push_back(m_rests.front());
        return values;
    }
    for (size_t i = 0; i < m_typed.size(); ++i)
        if (m_typed[i].id == id && !(lastRefused && i + 1 == m_typed.size()))
            values.push_back(m_typed[i].text);
    return values;
}

// Has to be asked while the popup is still open: the answer is kept, because Settled and Verify
// need it after the popup has been left.
bool ArrivalCheck::RefusedInPopup()
{
    if (!PopupRefusesLast())
        return false;
    m_lastRefused = true;
    return true;
}

bool ArrivalCheck::Settled()
{
    // An interruption, a refusing box or a lost document ends the waiting, as the typed values may
    // never arrive. True therefore means that Verify can judge, not that the values are right.
    if (Interrupted() || RefusingBox() >= 0 || !m_document)
        return true;
    if (OpenPopup())
        return false;
    Sample();
    // Each cell's last typed value has arrived, and shows once the document's notification has
    // reached its grid.
    for (const auto& [id, held] : m_held)
    {
        const std::vector<wxString> expected = Expected(id, m_lastRefused);
        wxString shown;
        // With nothing expected, the cell has to hold and show what it did before the typing.
        const wxString& last = expected.empty() ? held.before : expected.back();
        if (!Same(DocumentText(id), last) || (ShownText(id, shown) && !Same(shown, last)))
            return false;
    }
    return true;
}

void ArrivalCheck::Verify()
{
    if (m_typed.empty())
        return;
    const std::string typed = "typed " + TypedText() + " into " + m_where;
    if (Interrupted())
    {
        // Keys lost to a dialog say nothing about the cell, so this is noted and not counted as a
        // failure.
        InputLog::Get().Note("gave up: " + typed + ": " + FailureWatch::LastModalDialog() +
                             " came meanwhile and took the keys, as a person's");
        return;
    }
    Sample();
    const long box = RefusingBox();
    const bool popupRefusal = m_lastRefused;
    // The popup should be closed by now, after either the confirming keys or the Escape. The
    // message adds the text it still shows, which helps to tell a lost key from a refused value.
    if (qzx::PopupWindow* popup = OpenPopup())
    {
        auto* edit = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(popup);
        InputLog::Get().Fail(typed + ": the popup of " + OwnerName(popup) + " stayed open after the " +
                             (popupRefusal ? "Escape that leaves the refused value" : "confirming keys") +
                             (edit && edit->GetTextField()
                                  ? ", showing '" + Utf8(edit->GetTextField()->GetValue()) + "'" +
                                        (edit->IsErrorShown() ? " with its error row" : "")
                                  : std::string()));
    }
    if (!m_document)
    {
        InputLog::Get().Note("not checked, the document is gone: " + typed);
        return;
    }
    if (const std::vector<std::string> faults = Faults(); !faults.empty())
    {
        std::string text;
        for (const std::string& fault : faults)
            text += (text.empty() ? "" : "; ") + fault;
        InputLog::Get().Fail("what arrives: " + typed + ": " + text);
    }
    if (box >= 0)
        InputLog::Get().Note("refused: " + typed + " (message box: " + FailureWatch::Message(box) + ")");
    else if (popupRefusal)
        InputLog::Get().Note("arrived, the last refused in its popup's error row and left: " + typed);
    else
        InputLog::Get().Note("arrived: " + typed);
}

std::vector<std::string> ArrivalCheck::Faults()
{
    std::vector<std::string> faults;
    if (!m_document)
        return faults;
    Sample();
    const long box = RefusingBox();
    const bool popupRefusal = m_lastRefused;
    // Each cell's parameter held its typed values in turn; after a refusing box the keys typed
    // later went to the box: the values before it arrived, and the refused one's parameter may hold
    // again what it held (read back from the drive).
    for (const auto& [id, held] : m_held)
    {
        const std::vector<wxString> expected = Expected(id, popupRefusal);
        std::vector<wxString> arrived;
        // Without a box the whole history counts. With one, returns to an earlier value are
        // dropped: with 5 before, 7 and 99 typed and 99 refused, the history 7, 5 leaves just 7,
        // which is a right beginning of 7, 99.
        for (const wxString& value : held.since)
            if (box < 0 || !(Same(value, held.before) ||
                             std::any_of(arrived.begin(), arrived.end(),
                                         [&](const wxString& earlier) { return Same(value, earlier); })))
                arrived.push_back(value);
        // Without a box the count must match as well, so a value that was skipped or arrived twice
        // is a fault. After a box a shorter list will do.
        bool same = box >= 0 ? arrived.size() <= expected.size() : arrived.size() == expected.size();
        for (size_t i = 0; same && i < arrived.size(); ++i)
            same = Same(arrived[i], expected[i]);
        // Of the keys that went partly elsewhere: nothing, or one of the texts they make.
        if (m_onlyRest)
            same = arrived.empty() || (arrived.size() == 1 && std::any_of(m_rests.begin(), m_rests.end(),
                                                                          [&](const wxString& text) {
                                                                              return Same(arrived[0], text);
                                                                          }));
        wxString shown;
        if (!same)
            faults.push_back(CellName(id) + " was given " +
                             (m_onlyRest ? "nothing or one of " + Listed(m_rests) : Listed(expected)) +
                             ", its parameter held " + Listed(held.since));
        else if (!held.since.empty() && ShownText(id, shown) && !Same(shown, held.since.back()))
            faults.push_back("the document holds " + Utf8(held.since.back()) + ", " + CellName(id) +
                             " shows '" + Utf8(shown) + "'");
    }
    // A typed value, whole or with keys left out, in a cell it was not typed into.
    for (const uint32_t id : m_ids)
    {
        const wxString now = DocumentText(id);
        const auto before = m_before.find(id);
        // Passed over are cells typed into, which were judged above, cells that still hold their
        // first value and those ArrivedOnly allows.
        if (m_held.count(id) || (before != m_before.end() && Same(before->second, now)) ||
            std::find(m_alsoIn.begin(), m_alsoIn.end(), id) != m_alsoIn.end())
            continue;
        for (const Typed& entry : m_typed)
            if (Same(now, entry.text) || LostKeysOf(now, entry.text))
            {
                faults.push_back(Utf8(now) + " arrived in " + CellName(id));
                break;
            }
    }
    // The kept cells.
    for (const Kept& kept : m_kept)
    {
        // A kept cell whose document or grid has been closed can no longer be compared.
        if (!kept.document || !kept.grid)
            continue;
        const wxString value = kept.document->GetString(kept.id, kept.key, wxString());
        const int row = kept.grid->FindRow(kept.id);
        // A cell that is out of the grid now counts as showing its old text, so only its document
        // value can raise a fault.
        const wxString shown = row >= 0 && kept.col < kept.grid->GetNumberCols()
                                   ? kept.grid->GetCellText(row, kept.col)
                                   : kept.shown;
        if (value != kept.value || shown != kept.shown)
            faults.push_back(kept.what + " changed from '" + Utf8(kept.shown) + "' (" + Utf8(kept.value) +
                             ") to '" + Utf8(shown) + "' (" + Utf8(value) + ")");
    }
    return faults;
}

// The open popup of a value edit, if any.
qzx::PopupWindow* OpenPopup()
{
    // A popup lies in its owner's window, among that window's children.
    std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    // The list grows while it is walked, level by level, so it is read by index: push_back may
    // move the elements and would leave iterators dangling.
    for (size_t i = 0; i < windows.size(); ++i)
    {
        if (auto* popup = dynamic_cast<qzx::PopupWindow*>(windows[i]); popup && popup->IsShown())
            return popup;
        for (wxWindow* child : windows[i]->GetChildren())
            if (!child->IsTopLevel())
                windows.push_back(child);
    }
    return nullptr;
}
