/*
 * Maps integers to short texts and converts the table from and to a one-line definition. Keys and
 * texts live in two parallel arrays, so a change to one must be made at the same index in the
 * other. Lookups by key go through Find, which also yields the insertion point that keeps the keys
 * ascending. Parse applies its entries through SetText and Remove, while FormatAll and ToString
 * walk the arrays in key order.
 */
#include "common.wx/base/formats/ValueTable.h"

#include "common.wx/base/numbers/NumberText.h"

ValueTable::ValueTable(const wxString& definition)
{
    Parse(definition);
}

bool ValueTable::Parse(const wxString& definition)
{
    // Only the error flag is reset; existing entries stay, so a further definition changes or
    // extends the table.
    m_parseError = false;
    size_t p = 0;
    const size_t len = definition.length();
    while (p < len)
    {
        const size_t colon = definition.find(':', p);
        int32_t key = 0;
        if (colon == wxString::npos || colon == p || !StringToInt32(definition.substr(p, colon - p), 10, key))
        {
            m_parseError = true;
            return false;
        }
        if (colon + 1 == len)
        {
            SetText(key, wxEmptyString);
            return true;
        }
        // In "0:Off,1:On" the first pass has its colon at 1 and comma at 5, stores "Off" for 0 and
        // goes on at 6.
        const size_t comma = definition.find(',', colon + 1);
        const size_t end = comma == wxString::npos ? len : comma;
        const wxString text = definition.substr(colon + 1, end - colon - 1);
        // A comma at the very end leaves p equal to len, so "1:On," ends without an error.
        p = comma == wxString::npos ? len : comma + 1;
        if (text == "-")
            Remove(key);
        else
            SetText(key, text);
    }
    return true;
}

bool ValueTable::Find(int32_t key, size_t& index) const
{
    // Stops at the first larger key, which leaves index where an absent key belongs: 5 in {1, 3,
    // 7} gives 2. SetText inserts there.
    for (index = 0; index < m_keys.size() && m_keys[index] <= key; ++index)
    {
        if (m_keys[index] == key)
            return true;
    }
    return false;
}

bool ValueTable::SetText(int32_t key, const wxString& text)
{
    size_t index = 0;
    if (Find(key, index))
    {
        m_texts[index] = text;
        return false;
    }
    m_keys.insert(m_keys.begin() + index, key);
    m_texts.Insert(text, index);
    return true;
}

bool ValueTable::Add(int32_t key, const wxString& text)
{
    return !Has(key) && SetText(key, text);
}

bool ValueTable::Remove(int32_t key)
{
    size_t index = 0;
    if (!Find(key, index))
        return false;
    m_keys.erase(m_keys.begin() + index);
    m_texts.RemoveAt(index);
    return true;
}

size_t ValueTable::KeepRange(int32_t minimum, int32_t maximum)
{
    if (maximum < minimum)
        return 0;
    size_t removed = 0;
    // Going from the end, an erase shifts only entries that were already checked.
    for (size_t i = m_keys.size(); i-- > 0;)
    {
        if (m_keys[i] < minimum || m_keys[i] > maximum)
        {
            m_keys.erase(m_keys.begin() + i);
            m_texts.RemoveAt(i);
            ++removed;
        }
    }
    return removed;
}

bool ValueTable::Has(int32_t key) const
{
    size_t index = 0;
    return Find(key, index);
}

size_t ValueTable::IndexOf(int32_t key) const
{
    size_t index = 0;
    // 0 is also the index of the first entry; Has tells the two cases apart.
    return Find(key, index) ? index : 0;
}

int32_t ValueTable::GetKeyAt(size_t index) const
{
    return index < m_keys.size() ? m_keys[index] : 0;
}

const wxString* ValueTable::FindText(int32_t key, const wxString* defaultText) const
{
    size_t index = 0;
    // The pointer leads into the table, so it must not be kept across a change of the entries.
    return Find(key, index) ? &m_texts[index] : defaultText;
}

wxString ValueTable::FormatEntry(int32_t key, const wxString& pattern) const
{
    const wxString empty;
    return ExpandValueTablePattern(key, *FindText(key, &empty), pattern);
}

void ValueTable::FormatAll(wxArrayString& out, const wxString& pattern) const
{
    for (size_t i = 0; i < m_keys.size(); ++i)
        out.Add(ExpandValueTablePattern(m_keys[i], m_texts[i], pattern));
}

wxString ValueTable::ToString() const
{
    wxString text;
    for (size_t i = 0; i < m_keys.size(); ++i)
    {
        if (i > 0)
            text += ",";
        AppendDecimal(m_keys[i], text);
        text += ":" + m_texts[i];
    }
    return text;
}

wxString ExpandValueTablePattern(int32_t key, const wxString& text, const wxString& pattern)
{
    wxString result = pattern.empty() ? wxString("#:_$") : pattern;
    // Key 1 with "On" turns "#:_$" into "1:_$", "1:_On" and "1: On"; with an empty text it ends as
    // "1:".
    result.Replace("#", wxString::Format("%d", key), true);
    result.Replace("$", text, true);
    result.Replace("_", text.empty() ? wxString() : wxString(" "), true);
    return result;
}

void AppendDecimal(int32_t number, wxString& text)
{
    text += wxString::Format("%d", number);
}
