/*
 * Waits while the drive measures: each drive-state notification goes through the shared rules,
 * which name the page to jump to or none. m_progress remembers between notifications that the
 * measuring state was seen.
 */
#include "service/SelfComPageProcessActive.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "service/SelfCommissioning.h"
#include "service/core/SelfComTexts.h"

SelfComPageProcessActive::SelfComPageProcessActive(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document, SelfCom::Page::kProcessActive)
{
    AddText(SelfComTexts::Active.GetText());
}

void SelfComPageProcessActive::Shown()
{
    EnableNext(false);
    Listen({SelfCom::kDriveStateId});
    // A drive already measuring when the page opens counts as seen; otherwise the flag starts
    // over.
    m_progress.measurementSeen = DriveState() == SelfCom::kStateMeasuring;
}

void SelfComPageProcessActive::Notified(uint32_t nativeId)
{
    if (!IsCurrent())
        return;
    JumpTo(SelfCom::JumpOnNotification(GetKind(), nativeId, DriveState(), StandstillValue(), m_progress));
}

void SelfComPageProcessActive::Leaving()
{
    EnableNext(true);
    StopListening();
}
