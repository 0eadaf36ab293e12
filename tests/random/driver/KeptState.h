#pragma once
// What keys typed for one window must leave alone everywhere else: the values of a document's
// parameters and of the objects its windows' value fields show, and where the cursor of each grid
// of the program lies.
#include <wx/string.h>
#include <wx/weakref.h>

#include <cstdint>
#include <string>
#include <vector>

class InverterDocument;
class wxGrid;

namespace randominput
{
class KeptState
{
public:
    // Takes them now; the grids aside are not watched (those the keys move in).
    KeptState(InverterDocument* document, const std::vector<wxGrid*>& aside = {});

    // The object's property is watched too (a field of a window that is closed now), from its value now.
    void Watch(uint32_t id, const wxString& key);

    // What changed since, each as a failure names it; the values of the objects typed into aside.
    std::vector<std::string> Faults(const std::vector<uint32_t>& typed) const;

private:
    struct Value
    {
        uint32_t id;
        wxString key;
        wxString text;
    };
    struct Cursor
    {
        wxWeakRef<wxGrid> grid;
        int row;
        int col;
        std::string name;
    };

    wxWeakRef<InverterDocument> m_document;
    std::vector<Value> m_values;
    std::vector<Cursor> m_cursors;
};

// The faults in one line, as a failure names them.
std::string FaultsText(const std::vector<std::string>& faults);
} // namespace randominput
