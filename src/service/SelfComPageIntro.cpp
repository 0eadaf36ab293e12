/*
 * Shows a fixed text with the brand name filled in; it needs no document, so the base gets null
 * and the hooks stay empty.
 */
#include "service/SelfComPageIntro.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "service/SelfCommissioning.h"
#include "service/core/SelfComTexts.h"

SelfComPageIntro::SelfComPageIntro(SelfCommissioning* wizard)
    : SelfComPage(wizard, nullptr, SelfCom::Page::kIntro)
{
    AddText(SelfComTexts::Intro.Format1(CatalogueTexts::BrandName.GetText()));
}
