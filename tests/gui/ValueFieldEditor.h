#pragma once
#include <wx/string.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

class wxWindow;

// Edits value fields as a user does: the field's popup opened with a double-click, another valid
// value typed (within the field's limits, in its format) or the next entry of its list chosen with
// the keys, the edit confirmed with Return; then the value must have arrived: in the document for a
// field of a device value (a control item's, a cell of the parameter grid), in the field itself for
// the others. The old value is then put back the same way, also after an edit that failed once it
// had changed the value. An edit that a double-click does not
// open, that closes by itself, that Return does not confirm (the popup stays) or a value that does
// not arrive fails the test, named by the place given. Fields that take no edit (read-only, a grid
// cell without a value, a list of one entry) are left as they are, which the trace says.
class ValueFieldEditor
{
public:
    // Writes a line of the walk's trace.
    explicit ValueFieldEditor(std::function<void(const std::string&)> note);

    // The kinds of value field the control is or holds: "text", "integer", "number" or "choice" for
    // a field; for the parameter grid, "grid " and the kind of each editor its cells use. None for
    // other controls.
    static std::vector<std::string> KindsOf(wxWindow* control);
    enum class Outcome
    {
        kEdited,  // edited and put back, or failed
        kSkipped, // read-only, or no other value to give
        kClosed,  // the control's window closed on the way
    };

    // Edits the control's first field of the kind that takes an edit and puts its value back. The
    // kind of window the control lies in: a field that takes no edit is said once in each.
    Outcome Edit(wxWindow* control, const std::string& kind, const std::string& windowKind,
                 const std::string& where);

private:
    struct Field;

    // The control's field, or the first cell of the grid control that takes an edit of the kind;
    // false when there is none.
    static bool DescribeField(wxWindow* control, Field& field);
    static bool DescribeCell(wxWindow* control, const std::string& kind, Field& field);
    // The popup of the class that opening the field brings, once it is ready; null when the window
    // does not show the field (field.skipped says so) or no popup came (a failure, named by what).
    template <class Popup>
    static Popup* Open(Field& field, bool back, const std::string& where, const char* what,
                       const std::function<bool(Popup*)>& ready);
    // The value typed or chosen, then the old one; false when the edit failed or the field went.
    bool Change(Field& field, bool back, const std::string& where);
    bool ChangeText(Field& field, bool back, const std::string& where);
    bool ChangeChoice(Field& field, bool back, const std::string& where);
    // Waits for the popup to close after Return, and for the value to arrive.
    bool Confirmed(const Field& field, const wxString& typed, const std::string& where);

    std::function<void(const std::string&)> m_note;
    std::set<std::string> m_skipped; // kinds of window and fields said to take no edit
};
