/*
 * Tells the user of the success, hides Cancel and has the document request its values, since
 * measuring and resetting may have changed them in the drive.
 */
#include "service/SelfComPageDone.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "service/SelfCommissioning.h"
#include "service/core/SelfComTexts.h"

SelfComPageDone::SelfComPageDone(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document, SelfCom::Page::kDone)
{
    AddText(SelfComTexts::Done.Format1(CatalogueTexts::BrandName.GetText()));
}

void SelfComPageDone::Shown()
{
    ShowCancel(false);
    if (InverterDocument* document = GetDocument())
        document->RequestValues();
}
