#pragma once
// The check of what arrives: the driver types values into cells of a grid's column or into a value
// field, each confirmed with a key (in a grid now and then followed by Down to the next row's
// cell), and once the program has handled the keys every typed value must have arrived where it was
// typed, in turn: the document held each value of the cell's own parameter in the order typed (a
// value is fresh: its parameter did not hold it before), and the cell or field shows the last one.
// What the document holds is taken as each edit's popup confirms its value, and at the end.
// Refusals pass: the last value left in its own popup with the popup's error row (which the user
// then leaves with Escape), or a message box that names a parameter typed into (the keys typed after
// it went to the box). A value that lost
// keys ("typed 558, held 58"), one that arrived nowhere or in another cell, one held out of turn and
// an edit left open after its confirming key fail the run, as does a change of a cell that is to
// keep its value (the cell of a popup that a click into another window left). Keys typed at once
// after a click into another window may reach a cell only in part: it then holds the value that part
// makes, or nothing new (ArrivedOnly). A modal dialog that
// came meanwhile and names no parameter typed into (a transfer's, a box about the link) took the
// keys: the edit is given up, as a person's is, and the trace says so.
#include <wx/string.h>
#include <wx/weakref.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ControlItemWithEdit;
class InverterDocument;
class ParameterGrid;

namespace qzx
{
class PopupWindow;
}

// The open popup of a value edit, in whichever window it lies; null when none is open.
qzx::PopupWindow* OpenPopup();

class ArrivalCheck
{
public:
    // What the typed text is: a number, or letters for a text.
    enum class Kind
    {
        kNumber,
        kText,
    };

    // Values typed into cells of the grid's column; every cell of the column is watched.
    ArrivalCheck(ParameterGrid* grid, int col, Kind kind, const std::string& where);
    // Values typed into the item's field.
    ArrivalCheck(ControlItemWithEdit* item, Kind kind, const std::string& where);
    ~ArrivalCheck();
    ArrivalCheck(const ArrivalCheck&) = delete;
    ArrivalCheck& operator=(const ArrivalCheck&) = delete;

    bool IsValid() const { return m_document != nullptr; }
    // The parameter of the grid row's cell (of the field: row -1); 0 when there is none.
    uint32_t IdOf(int row) const;
    // Whether the text may be typed into the row's cell (the field: row -1) next: its parameter
    // held none like it before, and none like it was typed into it.
    bool IsFresh(int row, const wxString& text) const;
    // One value typed into the row's cell (the field: row -1) and the keys that confirmed it.
    void Add(int row, const wxString& text, const std::string& keys);
    // Goes on in the grid of a window opened anew with the same rows and column (the values were
    // typed with the command that opens it); false when its rows or column differ.
    bool Attach(ParameterGrid* grid);
    // The same for the field of an item of such a window; false when it shows another object or
    // property.
    bool Attach(ControlItemWithEdit* item);
    // A cell of a grid that must keep its document value and its text.
    void Keep(ParameterGrid* grid, int row, int col, const std::string& what);
    // Of the one value typed, only some keys reached the cell's window, the others went to another
    // one: the cell holds one of the texts those keys make (none: nothing reached it) as its value,
    // or what it held before when the text is no value it takes. The keys may also have gone to the
    // cells of the parameters alsoIn (0: none), which then may hold it.
    void ArrivedOnly(const std::vector<wxString>& texts, std::vector<uint32_t> alsoIn = {});
    const std::string& Where() const { return m_where; }
    // The grid typed into; null for a field.
    ParameterGrid* Grid() const { return m_grid.get(); }
    // What the parameter of the cell typed into last holds now.
    std::string HeldText() const;
    // Every cell typed into shows what its parameter holds (the grid's update of a value that came
    // during its edit comes once the edit has ended).
    bool ShowsWhatIsHeld() const;
    // The parameter the last value was typed for, and its document; 0 and null before one.
    uint32_t TypedId() const { return m_typed.empty() ? 0 : m_typed.back().id; }
    InverterDocument* Document() const { return m_document.get(); }
    // A modal dialog came since the check began, and no box of a refusal.
    bool Interrupted() const;
    std::string TypedText() const;

    // Whether the last value's popup shows its error row with the value: the user leaves it with
    // Escape, and the other values are checked once it is gone.
    bool RefusedInPopup();
    // Whether the program has handled the keys: the last value typed into each cell has arrived (but
    // one its popup refused) and shows, no edit popup is open; or a box named a parameter typed
    // into, or another modal dialog came.
    bool Settled();
    // Fails the run (InputLog::Fail) when a typed value did not arrive where and when typed, or a
    // kept cell changed; notes the result otherwise.
    void Verify();
    // What Verify fails the run for, once no popup is open: each typed value that did not arrive
    // where and when typed, and each kept cell that changed; empty when all is well.
    std::vector<std::string> Faults();

    // What each cell typed into holds now; the popups' confirmations call it for every check.
    void Sample();

private:
    struct Typed
    {
        wxString text;
        std::string keys;
        uint32_t id;
    };
    // A parameter typed into: what it held before, and each value it held since, in turn.
    struct Held
    {
        wxString before;
        std::vector<wxString> since;
    };
    struct Kept
    {
        wxWeakRef<ParameterGrid> grid;
        wxWeakRef<InverterDocument> document;
        uint32_t id;
        wxString key;
        int col;
        wxString value;
        wxString shown;
        std::string what;
    };

    // The document's value of the id as a number or a text.
    wxString DocumentText(uint32_t id) const;
    // What the cell or field shows for the id; false when it is not shown.
    bool ShownText(uint32_t id, wxString& text) const;
    bool Same(const wxString& a, const wxString& b) const;
    // Where the id's cell lies, as a fault names it.
    std::string CellName(uint32_t id) const;
    // The number of the first box since the check began that names a parameter typed into; -1
    // when none did.
    long RefusingBox() const;
    // Whether the open popup is the last value's, showing its text with the error row.
    bool PopupRefusesLast() const;
    // The typed values of the id in turn, without the last of all when its popup refused it.
    std::vector<wxString> Expected(uint32_t id, bool lastRefused) const;

    Kind m_kind;
    std::string m_where;
    wxWeakRef<InverterDocument> m_document;
    wxWeakRef<ParameterGrid> m_grid;
    wxWeakRef<ControlItemWithEdit> m_item;
    int m_col = -1;
    wxString m_key;
    std::vector<uint32_t> m_ids;
    std::map<uint32_t, wxString> m_before;
    std::vector<Typed> m_typed;
    std::map<uint32_t, Held> m_held;
    std::vector<Kept> m_kept;
    long m_boxesBefore = 0;
    long m_dialogsBefore = 0;
    bool m_lastRefused = false; // by its popup's error row
    bool m_onlyRest = false;    // ArrivedOnly
    std::vector<wxString> m_rests;
    std::vector<uint32_t> m_alsoIn;
};
