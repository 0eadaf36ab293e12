#include "ValueFieldEditor.h"

#include "DialogDriver.h"
#include "PopupTestHelpers.h"
#include "WindowWalker.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/controls/ChoiceEntries.h"
#include "common.wx/base/controls/ValueChangeTests.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/ChoicePopupWindow.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/GridCellChoicePopupEditor.h"
#include "common.wx/gui/controls/GridCellDoublePopupEditor.h"
#include "common.wx/gui/controls/GridCellLongPopupEditor.h"
#include "common.wx/gui/controls/GridCellStringPopupEditor.h"
#include "common.wx/gui/controls/Int32WithUnitCtrl.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/gui/controls/UInt32WithUnitCtrl.h"
#include "device/records/DeviceNumbers.h"
#include "items/control/ControlItemSetpointBase.h"
#include "items/values/ControlItemWithChoice.h"
#include "items/values/ControlItemWithEdit.h"
#include "params/ParameterGrid.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>

namespace
{
constexpr auto kDeadline = std::chrono::seconds(5);

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

template <class Condition>
bool WaitShortly(Condition condition)
{
    return testsupport::WaitUntil(condition, kDeadline, [] { wxYield(); });
}

bool IsShown(const wxWeakRef<qzx::PopupWindow>& popup)
{
    return popup && popup->IsShown() && !popup->IsBeingDeleted();
}

// Leaves the popup as a user who gives up does: its list closed first when it is dropped down.
void Leave(const wxWeakRef<qzx::PopupWindow>& popup)
{
    if (!IsShown(popup))
        return;
    if (auto* choice = dynamic_cast<qzx::ChoicePopupWindow*>(popup.get()))
        choice->GetList()->Dismiss();
    popup->Cancel();
}

// Whether the window has the keyboard, as the X server gives it (a window manager does so after the
// window showed or was clicked). A popup lies in its owner's window.
bool IsActive(wxWindow* window)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(window ? wxGetTopLevelParent(window) : nullptr);
    return top && top->IsActive();
}

// Counts the popups shown while it exists.
class PopupShows : public EventCounter
{
public:
    PopupShows()
        : EventCounter({wxEVT_SHOW},
                       [](wxEvent& event)
                       {
                           return static_cast<wxShowEvent&>(event).IsShown() &&
                                  dynamic_cast<qzx::PopupWindow*>(event.GetEventObject());
                       })
    {
    }

    // What the opening brought, as a failure says it.
    std::string NoEdit(const char* what) const
    {
        return count ? std::string("the ") + what +
                           " a double-click opened closed by itself before it had the keyboard"
                     : std::string("a double-click opens no ") + what;
    }
};

// The popup of the edit that was opened last and is still shown.
qzx::PopupWindow* ShownPopup()
{
    return FindShownWindow<qzx::PopupWindow>();
}

bool IsDropDownShown(wxComboBox* list)
{
    gboolean shown = FALSE;
    g_object_get(list->GetHandle(), "popup-shown", &shown, nullptr);
    return shown;
}

// The menu of the choice's dropped-down list; none while it is not dropped down.
GtkWidget* DroppedMenu(wxComboBox* list)
{
    AtkObject* accessible = IsDropDownShown(list)
                                ? gtk_combo_box_get_popup_accessible(GTK_COMBO_BOX(list->GetHandle()))
                                : nullptr;
    GtkWidget* menu = accessible ? gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)) : nullptr;
    return menu && GTK_IS_MENU_SHELL(menu) ? menu : nullptr;
}

// Whether the list of the choice is dropped down and takes the keys: its menu on the screen.
bool IsDropped(wxComboBox* list)
{
    GtkWidget* menu = DroppedMenu(list);
    GtkWidget* top = menu ? gtk_widget_get_toplevel(menu) : nullptr;
    GdkWindow* window = top && gtk_widget_get_mapped(top) ? gtk_widget_get_window(top) : nullptr;
    return window && gdk_window_is_viewable(window);
}

// The entry marked in the dropped-down list; -1 for none.
int HighlightedEntry(wxComboBox* list)
{
    GtkWidget* menu = DroppedMenu(list);
    GtkWidget* marked = menu ? gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(menu)) : nullptr;
    if (!marked)
        return -1;
    GList* entries = gtk_container_get_children(GTK_CONTAINER(menu));
    const int index = g_list_index(entries, marked);
    g_list_free(entries);
    return index;
}

// The kind of value a grid cell's popup editor edits; empty for another editor.
std::string EditorKind(wxGridCellEditor* editor)
{
    if (dynamic_cast<qzx::GridCellChoicePopupEditor*>(editor))
        return "choice";
    if (dynamic_cast<qzx::GridCellDoublePopupEditor*>(editor))
        return "number";
    if (dynamic_cast<qzx::GridCellLongPopupEditor*>(editor))
        return "integer";
    if (dynamic_cast<qzx::GridCellStringPopupEditor*>(editor))
        return "text";
    return std::string();
}

// The kind of the grid cell's editor, and whether the cell takes no edit.
std::string CellKind(ParameterGrid* grid, int row, int col, bool& readOnly)
{
    wxGridCellAttr* attr = grid->GetComputedCellAttr(row, col);
    if (!attr)
        return std::string();
    wxGridCellEditor* editor = attr->GetEditor(grid, row, col);
    const std::string kind = EditorKind(editor);
    readOnly = attr->IsReadOnly();
    if (editor)
        editor->DecRef();
    attr->DecRef();
    return kind;
}

// The left half of the field, or its right half: the value is put back with a double-click away from
// the one that edited it, which the toolkit would otherwise count on as a triple click a moment later.
wxRect HalfOf(const wxRect& field, bool right)
{
    return wxRect(field.x + (right ? field.width / 2 : 0), field.y, field.width / 2, field.height);
}

ParameterGrid* GridOf(wxWindow* control)
{
    if (auto* grid = dynamic_cast<ParameterGrid*>(control))
        return grid;
    auto* grid = control ? dynamic_cast<ParameterGrid*>(control->GetParent()) : nullptr;
    return grid && grid->GetGridWindow() == control ? grid : nullptr;
}

// The kind of value the field edits: a number with decimals, an integer or a text.
std::string TextFieldKind(qzx::TextWithUnitCtrl* field)
{
    if (dynamic_cast<qzx::DoubleWithUnitCtrl*>(field))
        return "number";
    if (dynamic_cast<qzx::Int32WithUnitCtrl*>(field) || dynamic_cast<qzx::UInt32WithUnitCtrl*>(field))
        return "integer";
    return "text";
}

// The control item whose value the field shows and writes.
ControlItem* ItemOf(wxWindow* field)
{
    wxWindow* parent = field->GetParent();
    if (auto* edit = dynamic_cast<ControlItemWithEdit*>(parent); edit && edit->GetValueControl() == field)
        return edit;
    if (auto* choice = dynamic_cast<ControlItemWithChoice*>(parent);
        choice && choice->GetChoiceControl() == field)
        return choice;
    if (auto* setpoint = dynamic_cast<ControlItemSetpointBase*>(parent);
        setpoint && setpoint->GetEdit() == field)
        return setpoint;
    return nullptr;
}
} // namespace

// A value field as it is edited.
struct ValueFieldEditor::Field
{
    std::string name; // as the trace names it
    std::string kind; // "text", "integer", "number" or "choice"
    // Opens the field's popup as a user does, for the edit or for putting the value back; false
    // when the window does not show the field.
    std::function<bool(bool back)> open;
    // Where a confirmed value goes: the document's property of the object; without a document, the
    // field, whose value the function gives.
    wxWeakRef<InverterDocument> document;
    uint32_t id = 0;
    wxString key;
    std::function<wxVariant()> fieldValue;
    // The limits and decimals of a number.
    double low = -DBL_MAX;
    double high = DBL_MAX;
    int decimals = -1;
    // What the field held before the edit, put back after it.
    wxString oldText;
    int oldSelection = -1;
    wxString newText;
    // Why the field takes no edit (read-only, or no other value); empty while it takes one.
    std::string skipped;

    wxVariant Held() const
    {
        if (document)
            return document->GetVariant(id, key, wxVariant());
        return fieldValue ? fieldValue() : wxVariant();
    }

    // The value as the trace shows it.
    wxString HeldText() const
    {
        const wxVariant held = Held();
        return held.IsNull() ? wxString("nothing") : "'" + VariantToString(held) + "'";
    }

    // Whether the value given arrived: a text as it is, a number within its last decimal.
    bool Holds(const wxString& given) const
    {
        const wxVariant held = Held();
        if (held.IsNull())
            return false;
        if (kind == "text")
        {
            if (document && document->GetUnit(id) == "ipv4")
                return FormatIPv4(VariantToDouble(held, NAN)) == given;
            return VariantToString(held) == given;
        }
        double expected = 0;
        if (!qzx::ParseDoubleCommit(given, expected))
            return false;
        const double value = VariantToDouble(held, NAN);
        return std::fabs(value - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
    }

    // Another valid value than the text the edit started with, in the field's format; empty when
    // the limits leave none.
    wxString OtherText(const wxString& start) const
    {
        if (kind == "text")
        {
            const double address = document && document->GetUnit(id) == "ipv4" ? ParseIPv4(start) : NAN;
            if (!std::isnan(address))
                return FormatIPv4(std::fmod(address + 1, 4294967296.0));
            if (start.empty())
                return "x";
            return start.Left(start.length() - 1) + (start.Last() == 'x' ? "y" : "x");
        }
        double value = 0;
        if (!qzx::ParseDoubleCommit(start, value))
            value = std::max(low, std::min(high, 0.0));
        const double step = kind == "integer" ? 1.0 : std::pow(10.0, -std::max(decimals, 0));
        double other = value + step <= high ? value + step : value - step;
        if (other < low)
            return wxString();
        if (kind == "integer")
            return wxString::Format("%lld", static_cast<long long>(std::llround(other)));
        return FormatDouble(other, decimals, -1, wxEmptyString, wxEmptyString);
    }
};

ValueFieldEditor::ValueFieldEditor(std::function<void(const std::string&)> note) : m_note(std::move(note)) {}

std::vector<std::string> ValueFieldEditor::KindsOf(wxWindow* control)
{
    if (auto* text = dynamic_cast<qzx::TextWithUnitCtrl*>(control))
        return {TextFieldKind(text)};
    if (dynamic_cast<qzx::ChoiceCtrl*>(control))
        return {"choice"};
    std::vector<std::string> kinds;
    ParameterGrid* grid = GridOf(control);
    for (int row = 0; grid && row < grid->GetNumberRows(); ++row)
        for (int col = 0; col < grid->GetNumberCols(); ++col)
        {
            bool readOnly = false;
            const std::string kind = CellKind(grid, row, col, readOnly);
            if (!kind.empty() && std::find(kinds.begin(), kinds.end(), "grid " + kind) == kinds.end())
                kinds.push_back("grid " + kind);
        }
    return kinds;
}

ValueFieldEditor::Outcome ValueFieldEditor::Edit(wxWindow* control, const std::string& kind,
                                                 const std::string& windowKind, const std::string& where)
{
    const wxWeakRef<wxWindow> top(wxGetTopLevelParent(control));
    Field field;
    if (!(GridOf(control) ? DescribeCell(control, kind, field) : DescribeField(control, field)))
        return Outcome::kSkipped;
    if (field.document)
        field.name +=
            " of " +
            Utf8(field.document->GetString(field.id, "drevan_id", wxString::Format("#%08x", field.id))) +
            " '" + Utf8(field.document->GetLabel(field.id)) + "' " + Utf8(field.key);
    const std::string place = where + ": " + field.name;
    if (field.skipped.empty())
    {
        const wxString before = field.HeldText();
        const bool arrived = Change(field, false, place);
        // An edit that failed once its value was typed or chosen (its failure is reported) may still
        // have changed the value: it is put back as well.
        const bool changed = arrived || (!field.newText.empty() && field.HeldText() != before);
        if (top && changed && Change(field, true, place))
            m_note("  " + field.name + ": '" + Utf8(field.newText) + "' " + (arrived ? "arrived" : "failed") +
                   ", '" + Utf8(field.oldText) + "' put back");
    }
    if (!top || !top->IsShown())
        return Outcome::kClosed;
    if (field.skipped.empty())
        return Outcome::kEdited;
    if (m_skipped.insert(windowKind + ": " + field.name).second)
        m_note("  " + field.name + ": " + field.skipped + ", not edited");
    return Outcome::kSkipped;
}

bool ValueFieldEditor::DescribeField(wxWindow* control, Field& field)
{
    if (auto* text = dynamic_cast<qzx::TextWithUnitCtrl*>(control))
    {
        field.kind = TextFieldKind(text);
        field.skipped = text->IsReadOnly() ? "read-only" : "";
        field.low = text->GetProperties().GetAsDouble("minvalue", -DBL_MAX);
        field.high = text->GetProperties().GetAsDouble("maxvalue", DBL_MAX);
        field.decimals = text->GetProperties().GetAsLong("prec", -1);
        const wxWeakRef<qzx::TextWithUnitCtrl> alive(text);
        field.fieldValue = [alive]() -> wxVariant
        {
            if (auto* number = dynamic_cast<qzx::DoubleWithUnitCtrl*>(alive.get()))
                return number->GetValue();
            if (auto* integer = dynamic_cast<qzx::Int32WithUnitCtrl*>(alive.get()))
                return static_cast<long>(integer->GetValue());
            return alive ? wxVariant(alive->GetLabel()) : wxVariant();
        };
    }
    else if (auto* choice = dynamic_cast<qzx::ChoiceCtrl*>(control))
    {
        field.kind = "choice";
        field.skipped = choice->IsReadOnly() ? "read-only" : "";
        const wxWeakRef<qzx::ChoiceCtrl> alive(choice);
        field.fieldValue = [alive]
        { return alive ? wxVariant(static_cast<long>(alive->GetValue())) : wxVariant(); };
    }
    else
        return false;
    field.name = Utf8(control->GetClassInfo()->GetClassName()) + " '" + Utf8(control->GetName()) + "'";
    const wxWeakRef<wxWindow> alive(control);
    field.open = [alive](bool back)
    {
        if (alive)
            WindowWalker::Click(alive, 2, HalfOf(wxRect(alive->GetClientSize()), back));
        return true;
    };
    ControlItem* item = ItemOf(control);
    if (item && item->GetDocument() && item->GetNativeID() &&
        item->GetDocument()->HasObject(item->GetNativeID()))
    {
        field.document = item->GetDocument();
        field.id = item->GetNativeID();
        field.key = item->GetProperties().GetAsString("displayed property", "value");
    }
    return true;
}

bool ValueFieldEditor::DescribeCell(wxWindow* control, const std::string& kind, Field& field)
{
    ParameterGrid* grid = GridOf(control);
    if (kind.rfind("grid ", 0) != 0)
        return false;
    field.kind = kind.substr(5);
    field.name = Utf8(grid->GetClassInfo()->GetClassName()) + " '" + Utf8(grid->GetName()) + "' " + kind;
    // The first cell that takes an edit of the kind: not read-only, with a value (a cell whose object
    // lacks the property, as the demo's parameters lack a controller, shows nothing and the document
    // refuses a value for it), and for a choice with another entry to choose.
    int cellRow = -1;
    int cellCol = -1;
    bool found = false;
    InverterDocument* document = grid->GetDocument();
    PropertyMap properties;
    for (int row = 0; row < grid->GetNumberRows() && cellRow < 0; ++row)
        for (int col = 0; col < grid->GetNumberCols() && cellRow < 0; ++col)
        {
            bool readOnly = false;
            if (CellKind(grid, row, col, readOnly) != field.kind)
                continue;
            found = true;
            properties = PropertyMap();
            if (readOnly || !document || !grid->GetCellProperties(row, col, properties) ||
                !properties.Has("value") ||
                (field.kind == "choice" && qzx::BuildChoiceEntries(properties).texts.size() < 2))
                continue;
            cellRow = row;
            cellCol = col;
        }
    if (cellRow < 0)
    {
        field.name += " cells";
        field.skipped = "read-only, without a value or without another entry";
        return found;
    }
    field.low = properties.GetAsDouble("limit_lo", -DBL_MAX);
    field.high = properties.GetAsDouble("limit_hi", DBL_MAX);
    field.decimals = properties.GetAsLong("prec", -1);
    field.document = document;
    field.id = grid->GetIds()[cellRow];
    field.key = grid->GetColumns()[cellCol].key;
    const wxWeakRef<ParameterGrid> alive(grid);
    field.open = [alive, cellRow, cellCol](bool back)
    {
        if (!alive)
            return true;
        // A double-click on the cell that has the cursor would open the edit at its first release,
        // and its second press, which a user gives over the popup, take the focus back to the grid;
        // from another cell it opens the edit at its end.
        if (alive->GetGridCursorRow() == cellRow && alive->GetGridCursorCol() == cellCol)
            alive->SetGridCursor(cellRow, cellCol > 0 ? 0 : 1);
        alive->MakeCellVisible(cellRow, cellCol);
        // The part of the cell that the window shows, which in a small window may be less than all.
        const wxRect cell = alive->CellToRect(cellRow, cellCol);
        const wxRect shown = wxRect(alive->CalcScrolledPosition(cell.GetTopLeft()), cell.GetSize())
                                 .Intersect(wxRect(alive->GetGridWindow()->GetClientSize()));
        if (shown.width < 2 || shown.height < 1)
            return false;
        WindowWalker::Click(alive->GetGridWindow(), 2, HalfOf(shown, back));
        return true;
    };
    return true;
}

bool ValueFieldEditor::Change(Field& field, bool back, const std::string& where)
{
    return field.kind == "choice" ? ChangeChoice(field, back, where) : ChangeText(field, back, where);
}

template <class Popup>
Popup* ValueFieldEditor::Open(Field& field, bool back, const std::string& where, const char* what,
                              const std::function<bool(Popup*)>& ready)
{
    PopupShows shows;
    if (!field.open(back))
    {
        field.skipped = "not shown";
        return nullptr;
    }
    Popup* popup = nullptr;
    WaitShortly(
        [&]
        {
            popup = FindShownWindow<Popup>();
            return popup && ready(popup);
        });
    if (!popup)
        ADD_FAILURE() << where << ": " << shows.NoEdit(what);
    return popup;
}

bool ValueFieldEditor::ChangeText(Field& field, bool back, const std::string& where)
{
    qzx::TextEditWithUnitPopupWindow* popup = Open<qzx::TextEditWithUnitPopupWindow>(
        field, back, where, "edit",
        [](qzx::TextEditWithUnitPopupWindow* shown)
        { return wxWindow::FindFocus() == shown->GetTextField() && IsActive(shown); });
    if (!popup)
        return false;
    const wxWeakRef<qzx::PopupWindow> alive(popup);
    wxTextCtrl* text = popup->GetTextField();
    if (wxWindow::FindFocus() != text || !IsActive(popup))
    {
        ADD_FAILURE() << where << ": the edit does not take the keyboard focus";
        Leave(popup);
        return false;
    }
    const wxString start = text->GetValue();
    if (!back)
    {
        field.oldText = start;
        field.newText = field.OtherText(start);
        if (field.newText.empty())
        {
            field.skipped = "its limits allow no other value";
            Leave(popup);
            return false;
        }
    }
    const wxString typed = back ? field.oldText : field.newText;
    WindowWalker::Type(typed);
    if (!WaitShortly([&] { return !IsShown(alive) || text->GetValue() == typed; }) || !IsShown(alive))
    {
        ADD_FAILURE() << where << ": '" << Utf8(typed) << "' typed, the edit "
                      << (IsShown(alive) ? "shows '" + Utf8(text->GetValue()) + "'" : std::string("closed"));
        Leave(alive);
        return false;
    }
    WindowWalker::PressKey("Return");
    return Confirmed(field, typed, where);
}

bool ValueFieldEditor::ChangeChoice(Field& field, bool back, const std::string& where)
{
    qzx::ChoicePopupWindow* popup = Open<qzx::ChoicePopupWindow>(
        field, back, where, "list", [](qzx::ChoicePopupWindow*) { return true; });
    if (!popup)
        return false;
    // The popup may close on the way, and its list with it.
    const wxWeakRef<qzx::PopupWindow> alive(popup);
    wxComboBox* list = popup->GetList();
    const wxArrayString texts = list->GetStrings();
    const qzx::ChoiceEntries entries = popup->GetEntries();
    const int start = list->GetSelection();
    const int count = static_cast<int>(texts.size());
    if (!back && start >= 0)
    {
        field.oldSelection = start;
        field.oldText = texts[start];
    }
    const int target = back ? field.oldSelection : start + 1 < count ? start + 1 : start - 1;
    if (start < 0 || target < 0 || target >= count)
    {
        field.skipped = "its list has no other entry";
        Leave(popup);
        return false;
    }
    if (!back)
        field.newText = texts[target];
    // The list a double-click drops down takes the keys once it is on the screen, else the popup
    // once it has the keyboard; Return in the dropped list picks the entry and gives the keys back.
    const bool dropped = IsDropDownShown(list);
    const auto takesKeys = [&]
    { return dropped ? IsDropped(list) : IsActive(list) && wxWindow::FindFocus() == list; };
    if (!WaitShortly([&] { return !IsShown(alive) || takesKeys(); }) || !IsShown(alive))
    {
        ADD_FAILURE() << where << ": the list "
                      << (!IsShown(alive) ? "closed"
                          : dropped       ? "dropped down does not show"
                                          : "does not take the keyboard focus");
        Leave(alive);
        return false;
    }
    // Down and Up until the entry is marked, as the user sees it marked: in the dropped list the
    // pointer over it may have marked another entry, or none.
    const auto marked = [&] { return dropped ? HighlightedEntry(list) : list->GetSelection(); };
    for (int presses = 0; IsShown(alive) && marked() != target && presses <= count; ++presses)
    {
        const int before = marked();
        WindowWalker::PressKey(before < 0 || before < target ? "Down" : "Up");
        WaitShortly([&] { return !IsShown(alive) || marked() != before; });
    }
    if (dropped)
        WindowWalker::PressKey("Return");
    if (!WaitShortly(
            [&]
            {
                return !IsShown(alive) || (list->GetSelection() == target && !IsDropDownShown(list) &&
                                           wxWindow::FindFocus() == list && IsActive(list));
            }) ||
        !IsShown(alive))
    {
        ADD_FAILURE() << where << ": '" << Utf8(texts[target]) << "' chosen with the keys, the list "
                      << (IsShown(alive) ? "shows '" + Utf8(list->GetStringSelection()) + "'" +
                                               (IsDropDownShown(list) ? ", dropped down" : "")
                                         : std::string("closed"));
        Leave(alive);
        return false;
    }
    const wxString value =
        wxString::Format("%d", static_cast<int>(qzx::ChoiceValueForSelection(entries, target)));
    WindowWalker::PressKey("Return");
    return Confirmed(field, value, where);
}

bool ValueFieldEditor::Confirmed(const Field& field, const wxString& given, const std::string& where)
{
    const wxWeakRef<qzx::PopupWindow> popup(ShownPopup());
    if (!WaitShortly([&] { return !IsShown(popup); }))
    {
        auto* text = dynamic_cast<qzx::TextEditWithUnitPopupWindow*>(popup.get());
        ADD_FAILURE() << where << ": Return does not confirm the edit, the popup stays"
                      << (text && text->IsErrorShown() ? " with '" + Utf8(text->GetErrorText()) + "'" : "");
        Leave(popup);
        return false;
    }
    if (!WaitShortly([&] { return field.Holds(given); }))
    {
        ADD_FAILURE() << where << ": '" << Utf8(given) << "' confirmed, the "
                      << (field.document ? "document" : "field") << " holds " << field.HeldText();
        return false;
    }
    return true;
}
