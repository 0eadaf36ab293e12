/*
 * Takes a snapshot of property texts and grid cursor positions, and later compares it with the
 * present state. The constructor fills both lists, Watch can add a property afterwards, and Faults
 * reads everything again without renewing the snapshot, so repeated calls measure from the same
 * start. Document and grids are held by weak references and may go away in between.
 */
#include "KeptState.h"

#include "ShownWindows.h"
#include "app/document/InverterDocument.h"
#include "device/records/NativeID.h"
#include "items/values/ControlItemWithEdit.h"

#include <wx/grid.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <sstream>

namespace randominput
{
namespace
{
std::string Hex(uint32_t id)
{
    std::ostringstream text;
    text << "0x" << std::hex << id;
    return text.str();
}
} // namespace

// Without a document nothing is recorded, the grid cursors included, and Faults stays empty.
KeptState::KeptState(InverterDocument* document, const std::vector<wxGrid*>& aside) : m_document(document)
{
    if (!document)
        return;
    for (const uint32_t id : document->CollectParameterFileIds())
        if (NativeIDKind(id) == IDKind::kParameter)
            m_values.push_back({id, "value", document->GetString(id, "value", wxString())});
    // The objects of the value fields that take values (a read-only one may show an actual value),
    // and the grids, of every window.
    for (wxWindow* window : wxTopLevelWindows)
    {
        // The list grows while it is walked, so the loop goes by index; an iterator would not
        // survive push_back.
        std::vector<wxWindow*> windows{window};
        for (size_t i = 0; i < windows.size(); ++i)
        {
            // Top-level children have their own turn in the outer loop; following them here would
            // record their grids twice.
            for (wxWindow* child : windows[i]->GetChildren())
                if (!child->IsTopLevel())
                    windows.push_back(child);
            if (auto* item = dynamic_cast<ControlItemWithEdit*>(windows[i]);
                item && item->GetDocument() == document && item->GetValueControl() &&
                !item->GetValueControl()->IsReadOnly())
                Watch(item->GetNativeID(), item->GetProperties().GetAsString("displayed property", "value"));
            else if (auto* grid = dynamic_cast<wxGrid*>(windows[i]);
                     grid && std::find(aside.begin(), aside.end(), grid) == aside.end())
                m_cursors.push_back({grid, grid->GetGridCursorRow(), grid->GetGridCursorCol(),
                                     NameOf(grid) + " in " + TopNameOf(grid)});
        }
    }
}

// A property already watched keeps its first text, so a second call cannot hide a change made in
// between.
void KeptState::Watch(uint32_t id, const wxString& key)
{
    if (m_document && std::none_of(m_values.begin(), m_values.end(),
                                   [&](const Value& value) { return value.id == id && value.key == key; }))
        m_values.push_back({id, key, m_document->GetString(id, key, wxString())});
}

std::vector<std::string> KeptState::Faults(const std::vector<uint32_t>& typed) const
{
    std::vector<std::string> faults;
    // Once the document is destroyed, cursor moves are no longer reported either.
    if (!m_document)
        return faults;
    for (const Value& value : m_values)
    {
        const wxString now = m_document->GetString(value.id, value.key, wxString());
        // An ID in typed excuses all watched properties of that object, not just one.
        if (std::find(typed.begin(), typed.end(), value.id) == typed.end() && now != value.text)
            faults.push_back("object " + Hex(value.id) + " changed from '" + Utf8(value.text) + "' to '" +
                             Utf8(now) + "'");
    }
    // A grid destroyed since is passed over. Positions count from 0 but are reported from 1: a
    // move from (2, 0) to (3, 0) reads as row 3, column 1 to row 4, column 1.
    for (const Cursor& cursor : m_cursors)
        if (cursor.grid &&
            (cursor.grid->GetGridCursorRow() != cursor.row || cursor.grid->GetGridCursorCol() != cursor.col))
            faults.push_back("the cursor of " + cursor.name + " moved from row " +
                             std::to_string(cursor.row + 1) + ", column " + std::to_string(cursor.col + 1) +
                             " to row " + std::to_string(cursor.grid->GetGridCursorRow() + 1) + ", column " +
                             std::to_string(cursor.grid->GetGridCursorCol() + 1));
    return faults;
}

// No faults give an empty text; two give "a; b".
std::string FaultsText(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += (text.empty() ? "" : "; ") + fault;
    return text;
}
} // namespace randominput
