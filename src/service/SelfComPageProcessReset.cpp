/*
 * Waits with Next disabled until the rules, asked at each drive-state notification, name a page to
 * go to; listening ends when the page is left.
 */
#include "service/SelfComPageProcessReset.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "service/SelfCommissioning.h"
#include "service/core/SelfComTexts.h"

SelfComPageProcessReset::SelfComPageProcessReset(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document, SelfCom::Page::kProcessReset)
{
    AddText(SelfComTexts::Init.GetText());
}

void SelfComPageProcessReset::Shown()
{
    EnableNext(false);
    Listen({SelfCom::kDriveStateId});
}

void SelfComPageProcessReset::Notified(uint32_t nativeId)
{
    // Fresh for each call: this page keeps no memory of earlier states.
    SelfCom::Progress progress;
    JumpTo(SelfCom::JumpOnNotification(GetKind(), nativeId, DriveState(), StandstillValue(), progress));
}

void SelfComPageProcessReset::Leaving()
{
    EnableNext(true);
    StopListening();
}
