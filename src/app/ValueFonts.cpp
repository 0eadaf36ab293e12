/*
 * Makes both changed-value fonts together at the first request and frees them through a wxModule,
 * whose OnExit runs during the toolkit's shutdown. The free functions return references into that
 * one object, so a caller must not keep them beyond Destroy.
 */
#include "app/ValueFonts.h"

#include <wx/gdicmn.h>
#include <wx/module.h>

namespace
{
wxFont ChangedValueFont()
{
    return wxFont(wxFontInfo().Family(wxFONTFAMILY_DEFAULT).Italic().Bold().Underlined(false));
}

// Deletes the fonts when the toolkit shuts down.
class ValueFontsModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override { ValueFonts::Destroy(); }

private:
    wxDECLARE_DYNAMIC_CLASS(ValueFontsModule);
};

// wxWidgets finds its modules through this class information; without it the module would not be
// created and OnExit would not run.
wxIMPLEMENT_DYNAMIC_CLASS(ValueFontsModule, wxModule);
} // namespace

ValueFonts* ValueFonts::s_instance = nullptr;

ValueFonts::ValueFonts() : m_modifiedOnline(ChangedValueFont()), m_modifiedOffline(ChangedValueFont()) {}

ValueFonts& ValueFonts::Get()
{
    if (!s_instance)
        s_instance = new ValueFonts;
    return *s_instance;
}

void ValueFonts::Destroy()
{
    delete s_instance;
    // The null pointer makes a second Destroy harmless and lets Get build the fonts again.
    s_instance = nullptr;
}

const wxFont& GetNormalFont()
{
    return *wxNORMAL_FONT;
}

const wxFont& GetModifiedOnlineFont()
{
    return ValueFonts::Get().GetModifiedOnline();
}

const wxFont& GetModifiedOfflineFont()
{
    return ValueFonts::Get().GetModifiedOffline();
}
