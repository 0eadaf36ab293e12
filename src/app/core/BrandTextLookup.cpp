/*
 * Finds a brand text by walking the registry in order, so the first match wins.
 */
#include "app/core/BrandTextLookup.h"

#include "common.wx/base/texts/ResTextRegistry.h"

wxString FindBrandText(const wxString& key)
{
    for (const qzx::ResText* text : GetResTextRegistry())
        if (text->GetContext() == wxS("Brand") && text->GetKey() == key)
            return text->GetText();
    return wxString();
}
