#pragma once
// The check of what arrives: the driver types values into a grid's cells or into a value field,
// each confirmed with a key, and once the program has handled the keys every typed value must be
// what the cell or field shows and what the document holds, unless the program refused it with its
// message (a message box, or the error row of the edit's popup). Values typed one after the other
// into one cell replace each other: the last one must be there, and none may have lost keys. A value
// that lost keys ("typed 60, got 6"), one that arrived nowhere and an edit left open after its
// confirming key fail the run.
#include <wx/string.h>
#include <wx/weakref.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ControlItemWithEdit;
class InverterDocument;
class ParameterGrid;
namespace qzx
{
class TextWithUnitCtrl;
}

class ArrivalCheck
{
public:
    // What the typed text is: a number, or letters for a text.
    enum class Kind
    {
        kNumber,
        kText,
    };

    // Every cell of the grid's column is watched.
    ArrivalCheck(ParameterGrid* grid, int col, Kind kind, const std::string& where);
    // The field of the item.
    ArrivalCheck(ControlItemWithEdit* item, Kind kind, const std::string& where);

    bool IsValid() const { return m_document != nullptr; }
    // Whether the value is held by no watched cell yet: a typed value that arrives is then told
    // apart from one that was there.
    bool IsFresh(const wxString& text) const;
    // One edit: the text typed and the key that confirmed it.
    void Add(const wxString& text, const std::string& confirm);
    const std::string& Where() const { return m_where; }
    std::string TypedText() const;

    // Whether the program has handled the keys: no edit popup is open, the last typed value has
    // arrived and each cell that holds a typed value shows it, or the open popup shows its error row
    // (a refusal), or a message box came.
    bool Settled() const;
    // Fails the run (InputLog::Fail) when a typed value did not arrive; notes the result otherwise.
    void Verify() const;

private:
    struct Typed
    {
        wxString text;
        std::string confirm;
    };

    void Snapshot();
    // The document's value of the id as a number or a text.
    wxString DocumentText(uint32_t id) const;
    // What the cell or field shows for the id; empty when it is not shown.
    bool ShownText(uint32_t id, wxString& text) const;
    bool Same(const wxString& a, const wxString& b) const;
    // The watched id whose document value is the text; end when none is.
    std::vector<uint32_t>::const_iterator HolderOf(const wxString& text) const;
    bool Refused() const;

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
    long m_boxesBefore = 0;
};
