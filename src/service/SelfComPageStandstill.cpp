/*
 * Holds the user until the standstill value allows going on. A notification of that value updates
 * hint and Next; one of the drive state is put to the jump rules, which may leave the page.
 */
#include "service/SelfComPageStandstill.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "service/SelfCommissioning.h"
#include "service/core/SelfComTexts.h"

SelfComPageStandstill::SelfComPageStandstill(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document, SelfCom::Page::kStandstill)
{
    AddText(SelfComTexts::Standstill.GetText());
    AddHintLine();
}

void SelfComPageStandstill::ShowState()
{
    const SelfCom::Hint hint = SelfCom::StandstillHint(StandstillValue());
    EnableNext(hint.nextEnabled);
    SetHint(hint);
}

void SelfComPageStandstill::Shown()
{
    Listen({SelfCom::kStandstillId, SelfCom::kDriveStateId});
    ShowState();
}

void SelfComPageStandstill::Notified(uint32_t nativeId)
{
    if (nativeId == SelfCom::kStandstillId)
    {
        ShowState();
        return;
    }
    // Only the drive state gets here, as the page listens to just two ids.
    SelfCom::Progress progress;
    JumpTo(SelfCom::JumpOnNotification(GetKind(), nativeId, DriveState(), StandstillValue(), progress));
}

void SelfComPageStandstill::Leaving()
{
    StopListening();
    EnableNext(true);
}
