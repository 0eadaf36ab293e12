/*
 * Sends the start command as soon as the page is shown and leaves it by the reply: result 0 jumps
 * to the measurement page, anything else to the error page.
 */
#include "service/SelfComPageProcessActivate.h"

#include "app/core/CatalogueTexts.h"
#include "device/events/DrevanResultWxEvent.h"
#include "service/DocumentServiceCalls.h"
#include "service/SelfCommissioning.h"
#include "service/core/SelfComTexts.h"

SelfComPageProcessActivate::SelfComPageProcessActivate(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document, SelfCom::Page::kProcessActivate)
{
    AddText(SelfComTexts::Activating.GetText());
    Bind(drevanEVT_START_SELFCOM_REPLY, &SelfComPageProcessActivate::OnStartReply, this);
}

void SelfComPageProcessActivate::Shown()
{
    // The page has no next one, so the enabled button would finish the wizard while the reply is
    // pending.
    EnableNext(false);
    if (InverterDocument* document = GetDocument())
        GetDocumentServiceCalls().startSelfCommissioning(*document, this);
}

void SelfComPageProcessActivate::Leaving()
{
    EnableNext(true);
}

void SelfComPageProcessActivate::OnStartReply(DrevanStartSelfComReplyWxEvent& event)
{
    if (event.GetResult() == 0)
    {
        JumpTo(SelfCom::Page::kProcessActive);
        return;
    }
    // Set before the jump, because the error page reads it while being shown.
    GetOwner()->SetErrorText(SelfComTexts::ErrorActivate.Format1(CatalogueTexts::BrandName.GetText()));
    JumpTo(SelfCom::Page::kError);
}
