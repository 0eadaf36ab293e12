/*
 * Enters each text in the registry at construction and removes it at destruction, and fills
 * placeholders in whichever text is currently shown, loaded or default.
 */
#include "common.wx/base/texts/ResText.h"

#include "common.wx/base/texts/ResTextRegistry.h"

namespace qzx
{
ResText::ResText(const wxString& context, const wxString& key, const wxString& defaultText)
    : m_context(context), m_key(key), m_default(defaultText)
{
    // Only the key loses its "&": "&Open" is looked up as "Open", while the default still shows
    // the mnemonic.
    m_key.Replace("&", wxEmptyString, true);
    // Only the pointer is stored here; a virtual GetEntryType call during this constructor would
    // still give "Text" for derived kinds.
    RegisterResText(this);
}

ResText::~ResText()
{
    UnregisterResText(this);
}

wxString ResText::GetEntryType() const
{
    return "Text";
}

wxString ResText::FormatN(const wxString* args, int count) const
{
    wxString result = GetText();
    // Works on a copy, so the stored text keeps its placeholders: "$1 of $2" with "3" and "7"
    // gives "3 of 7".
    for (int n = 1; n <= count; ++n)
        result.Replace(wxString::Format("$%d", n), args[n - 1], true);
    return result;
}

wxString ResText::Format1(const wxString& a1) const
{
    const wxString args[] = {a1};
    return FormatN(args, 1);
}

wxString ResText::Format2(const wxString& a1, const wxString& a2) const
{
    const wxString args[] = {a1, a2};
    return FormatN(args, 2);
}

wxString ResText::Format3(const wxString& a1, const wxString& a2, const wxString& a3) const
{
    const wxString args[] = {a1, a2, a3};
    return FormatN(args, 3);
}

wxString ResText::Format4(const wxString& a1, const wxString& a2, const wxString& a3,
                          const wxString& a4) const
{
    const wxString args[] = {a1, a2, a3, a4};
    return FormatN(args, 4);
}
} // namespace qzx
