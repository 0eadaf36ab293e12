#pragma once
// The fonts of values in the parameter grid, control items and oscilloscope.
#include <wx/font.h>

// The fonts of a changed value; made on first use and deleted while the toolkit still runs (a
// font freed after the toolkit has gone crashes at exit).
class ValueFonts
{
public:
    static ValueFonts& Get();

    // A changed value of a device document and of a file document (they look the same).
    const wxFont& GetModifiedOnline() const { return m_modifiedOnline; }
    const wxFont& GetModifiedOffline() const { return m_modifiedOffline; }

    ValueFonts(const ValueFonts&) = delete;
    ValueFonts& operator=(const ValueFonts&) = delete;

    // Deletes the fonts; called by the toolkit's module clean-up, a later Get makes them again.
    static void Destroy();
    // Whether the fonts are made.
    static bool Exists() { return s_instance != nullptr; }

private:
    ValueFonts();

    static ValueFonts* s_instance;
    wxFont m_modifiedOnline;
    wxFont m_modifiedOffline;
};

// The font of an unchanged value: the library's normal font.
const wxFont& GetNormalFont();
const wxFont& GetModifiedOnlineFont();
const wxFont& GetModifiedOfflineFont();
