#pragma once
#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <cstdint>

// Integer values with texts, kept sorted by value. Text form: "0:Off,1:On,2:Auto"; the text "-"
// removes a value.
class ValueTable
{
public:
    ValueTable() = default;
    explicit ValueTable(const wxString& definition);

    // Adds the definition's entries to the table; false (and the error flag set) on a malformed
    // entry, keeping the entries read before it.
    bool Parse(const wxString& definition);
    bool HasParseError() const { return m_parseError; }

    // Sets the key's text; true when the key was new.
    bool SetText(int32_t key, const wxString& text);
    // Only for a key not yet present.
    bool Add(int32_t key, const wxString& text);
    bool Remove(int32_t key);
    // Removes the keys outside [minimum, maximum] and returns their count; 0 when maximum < minimum.
    size_t KeepRange(int32_t minimum, int32_t maximum);

    bool Has(int32_t key) const;
    // The entry's index; 0 when the key is absent.
    size_t IndexOf(int32_t key) const;
    size_t GetCount() const { return m_keys.size(); }
    // The key at the index; 0 outside the table.
    int32_t GetKeyAt(size_t index) const;
    // The key's text, or defaultText when the key is absent.
    const wxString* FindText(int32_t key, const wxString* defaultText) const;

    // ExpandValueTablePattern of the key and its text (empty when absent).
    wxString FormatEntry(int32_t key, const wxString& pattern) const;
    // Appends ExpandValueTablePattern of every entry in key order.
    void FormatAll(wxArrayString& out, const wxString& pattern) const;
    // The definition text of all entries in key order.
    wxString ToString() const;

private:
    bool Find(int32_t key, size_t& index) const;

    wxArrayString m_texts;
    wxArrayInt m_keys;
    bool m_parseError = false;
};

// In the pattern (empty: "#:_$"): "#" becomes the key, "$" the text, then "_" a blank when the text
// is not empty, else nothing.
wxString ExpandValueTablePattern(int32_t key, const wxString& text, const wxString& pattern);
// Appends the number in decimal.
void AppendDecimal(int32_t number, wxString& text);
