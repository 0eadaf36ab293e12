/*
 * Builds the nine pages, runs them as a modal wizard and reports whether the commissioning
 * succeeded. The user walks the chained pages up to the activation; from there the pages move on
 * through ShowPageOf as replies and drive notifications arrive. A timer requests the drive state
 * and the standstill value every 500 ms and switches to the error page when the connection is
 * lost. The error text and the kind of the last page shown are kept here, for the error page and
 * the result.
 */
#include "service/SelfCommissioning.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/system/FileUtilities.h"
#include "service/SelfComPageDone.h"
#include "service/SelfComPageError.h"
#include "service/SelfComPageIntro.h"
#include "service/SelfComPageProcessActivate.h"
#include "service/SelfComPageProcessActive.h"
#include "service/SelfComPageProcessReset.h"
#include "service/SelfComPageRelease.h"
#include "service/SelfComPageStandstill.h"
#include "service/SelfComPageStart.h"
#include "service/core/SelfComTexts.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>

namespace
{
size_t IndexOf(SelfCom::Page page)
{
    return static_cast<size_t>(page);
}

wxBitmap WizardBitmap()
{
    const wxString path = GetResourceFilePath("selfcom.png");
    if (!wxFileName::FileExists(path))
        return wxNullBitmap;
    // Registered only once, and wxImage owns the handler. LoadFile with the type ANY tries just
    // the registered handlers.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // Keeps wx silent about an unreadable picture until the function returns; the wizard then runs
    // without a picture.
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk())
        return wxNullBitmap;
    return wxBitmap(image);
}
} // namespace

SelfCommissioning::SelfCommissioning(wxWindow* parent, const wxString& title, InverterDocument* document,
                                     const wxBitmap& bitmap)
    : wxWizard(parent, wxID_ANY, title, bitmap, wxDefaultPosition, wxDEFAULT_DIALOG_STYLE),
      m_pollTimer(this, ID_POLL_TIMER), m_document(document)
{
    using SelfCom::Page;
    // The chain below takes index + 1 as the next page, so kIntro, kRelease, kStandstill and
    // kStart must keep consecutive values.
    m_pages[IndexOf(Page::kIntro)] = new SelfComPageIntro(this);
    m_pages[IndexOf(Page::kRelease)] = new SelfComPageRelease(this, document);
    m_pages[IndexOf(Page::kStandstill)] = new SelfComPageStandstill(this, document);
    m_pages[IndexOf(Page::kStart)] = new SelfComPageStart(this, document);
    m_pages[IndexOf(Page::kProcessActivate)] = new SelfComPageProcessActivate(this, document);
    m_pages[IndexOf(Page::kProcessActive)] = new SelfComPageProcessActive(this, document);
    m_pages[IndexOf(Page::kProcessReset)] = new SelfComPageProcessReset(this, document);
    m_pages[IndexOf(Page::kDone)] = new SelfComPageDone(this, document);
    m_pages[IndexOf(Page::kError)] = new SelfComPageError(this);
    // The pages after the activation are in no chain, so each page is added for the wizard to size
    // itself to the largest.
    for (SelfComPage* page : m_pages)
        GetPageAreaSizer()->Add(page);
    // intro -> release -> standstill -> start -> process activate; no way back from there.
    for (Page page : {Page::kIntro, Page::kRelease, Page::kStandstill})
        wxWizardPageSimple::Chain(m_pages[IndexOf(page)], m_pages[IndexOf(page) + 1]);
    // Only the forward link is set: GetPrev stays null on the activation page, so RelabelButtons
    // disables Back there.
    m_pages[IndexOf(Page::kStart)]->SetNext(m_pages[IndexOf(Page::kProcessActivate)]);

    Bind(wxEVT_TIMER, &SelfCommissioning::OnPollTimer, this, ID_POLL_TIMER);
    Bind(wxEVT_WIZARD_PAGE_CHANGED,
         [this](wxWizardEvent& event)
         {
             if (const auto* page = dynamic_cast<const SelfComPage*>(event.GetPage()))
                 m_lastShown = page->GetKind();
             event.Skip();
         });
    m_pollTimer.Start(kPollMs);
}

SelfCommissioning::~SelfCommissioning()
{
    m_pollTimer.Stop();
}

bool SelfCommissioning::Run(InverterDocument* document, wxWindow* parent)
{
    const wxString appName = wxTheApp ? wxTheApp->GetAppName() : wxString();
    const wxString title = (document ? document->GetUserReadableName() : wxString()) + " - " +
                           SelfComTexts::Title.GetText() + " : " + appName;
    // The wizard can live on the stack because RunWizard is modal. The pages are its child
    // windows, so they go with it and unregister from the document, which must still exist then.
    SelfCommissioning wizard(parent, title, document, WizardBitmap());
    return wizard.RunFromStart();
}

bool SelfCommissioning::RunFromStart()
{
    const bool finished = RunWizard(m_pages[IndexOf(SelfCom::Page::kIntro)]);
    // Finish on the error page ends the wizard with OK, but the commissioning failed.
    return finished && m_lastShown == SelfCom::Page::kDone;
}

void SelfCommissioning::ShowPageOf(SelfCom::Page page)
{
    if (SelfComPage* target = GetPageOf(page))
        ShowPage(target, true);
}

SelfCom::Page SelfCommissioning::GetCurrentKind() const
{
    const auto* current = dynamic_cast<const SelfComPage*>(GetCurrentPage());
    return current ? current->GetKind() : SelfCom::Page::kNone;
}

SelfComPage* SelfCommissioning::GetPageOf(SelfCom::Page page) const
{
    return IndexOf(page) < m_pages.size() ? m_pages[IndexOf(page)] : nullptr;
}

void SelfCommissioning::OnPollTimer(wxTimerEvent&)
{
    if (!m_document)
        return;
    m_document->RequestValue(SelfCom::kDriveStateId);
    m_document->RequestValue(SelfCom::kStandstillId);
    const SelfCom::Page current = GetCurrentKind();
    // kNone means that no page is shown yet; for the others ReportsConnectionLoss decides whether
    // a lost connection ends the run.
    if (current != SelfCom::Page::kNone && !m_document->IsConnected() &&
        SelfCom::ReportsConnectionLoss(current))
    {
        m_errorText = SelfComTexts::ErrorConnection.GetText();
        ShowPageOf(SelfCom::Page::kError);
    }
}
