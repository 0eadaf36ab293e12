/*
 * Builds its text anew at each showing, since the error is known only then.
 */
#include "service/SelfComPageError.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "service/SelfCommissioning.h"
#include "service/core/SelfComTexts.h"

SelfComPageError::SelfComPageError(SelfCommissioning* wizard)
    : SelfComPage(wizard, nullptr, SelfCom::Page::kError)
{
}

void SelfComPageError::Shown()
{
    // Removes and deletes the text of an earlier showing.
    m_sizer->Clear(true);
    AddText(GetOwner()->GetErrorText());
    Layout();
    ShowCancel(false);
}
