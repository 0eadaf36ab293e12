#pragma once
#include <wx/string.h>

namespace qzx
{
// A text shown to the user: context, key, English default and the translation loaded from a
// language file. Every text registers itself in the process-wide registry (ResTextRegistry.h).
class ResText
{
public:
    // The key is stored with every "&" removed.
    ResText(const wxString& context, const wxString& key, const wxString& defaultText);
    // Leaves the registry, so that a text that dies early leaves no dangling entry.
    virtual ~ResText();
    ResText(const ResText&) = delete;
    ResText& operator=(const ResText&) = delete;

    // The entry type word of the kind: "Text", "Menu", "Error", "Button", "Status", "Setup".
    virtual wxString GetEntryType() const;

    // The loaded text when it is not empty, else the default.
    const wxString& GetText() const { return m_loaded.empty() ? m_default : m_loaded; }
    const wxString& GetContext() const { return m_context; }
    const wxString& GetKey() const { return m_key; }
    const wxString& GetLoadedText() const { return m_loaded; }
    const wxString& GetDefaultText() const { return m_default; }
    void SetLoadedText(const wxString& text) { m_loaded = text; }

    // The shown text with "$1".."$n" replaced by the arguments, in this order.
    wxString Format1(const wxString& a1) const;
    wxString Format2(const wxString& a1, const wxString& a2) const;
    wxString Format3(const wxString& a1, const wxString& a2, const wxString& a3) const;
    wxString Format4(const wxString& a1, const wxString& a2, const wxString& a3, const wxString& a4) const;

private:
    wxString FormatN(const wxString* args, int count) const;

    wxString m_context;
    wxString m_key;
    wxString m_loaded;
    wxString m_default;
};
} // namespace qzx
