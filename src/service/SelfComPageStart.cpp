/*
 * Watches drive state and standstill value while the user reads the last instructions, and jumps
 * away when the rules say so.
 */
#include "service/SelfComPageStart.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "service/SelfCommissioning.h"
#include "service/core/SelfComTexts.h"

SelfComPageStart::SelfComPageStart(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document, SelfCom::Page::kStart)
{
    AddText(SelfComTexts::Start.Format2(CatalogueTexts::BrandName.GetText(),
                                        qzx::StandardTexts::ButtonNext.GetText()));
}

// Next is not disabled here: a condition that no longer holds makes the page jump instead of
// blocking the button.
void SelfComPageStart::Shown()
{
    Listen({SelfCom::kStandstillId, SelfCom::kDriveStateId});
}

void SelfComPageStart::Notified(uint32_t nativeId)
{
    SelfCom::Progress progress;
    JumpTo(SelfCom::JumpOnNotification(GetKind(), nativeId, DriveState(), StandstillValue(), progress));
}

void SelfComPageStart::Leaving()
{
    StopListening();
}
