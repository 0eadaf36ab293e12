/*
 * Gives the wizard's pages a shared life cycle driven by wxWizard's events. When a page is shown,
 * OnChanged relabels the buttons and calls the Shown hook; when it is left by a button, a jump or
 * Cancel, OnChanging calls Leaving. Between the two, a page that called Listen gets the document's
 * notifications through OnValue as Notified and may answer with JumpTo. Next and Cancel belong to
 * the wizard and are shared, so a page that changes them affects the pages after it.
 */
#include "service/SelfComPage.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "service/SelfCommissioning.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// The page passes in its own colour, so that a kBackground hint wipes out an earlier gold or red.
wxColour ColourOf(SelfCom::HintColour colour, const wxColour& background)
{
    switch (colour)
    {
    case SelfCom::HintColour::kGold:
        return wxColour(255, 215, 0);
    case SelfCom::HintColour::kLightRed:
        return wxColour(255, 64, 64);
    case SelfCom::HintColour::kBackground:
        break;
    }
    return background;
}
} // namespace

SelfComPage::SelfComPage(SelfCommissioning* wizard, InverterDocument* document, SelfCom::Page kind)
    : wxWizardPageSimple(wizard), m_owner(wizard), m_document(document), m_kind(kind)
{
    m_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_sizer);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &SelfComPage::OnChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &SelfComPage::OnChanging, this);
    // Cancel has an event of its own, with no page change, so without this binding Leaving would
    // not run on it.
    Bind(wxEVT_WIZARD_CANCEL, &SelfComPage::OnChanging, this);
    Bind(wxEVT_COMMAND_ENTER, &SelfComPage::OnValue, this, ID_VALUE);
}

SelfComPage::~SelfComPage()
{
    StopListening();
}

uint32_t SelfComPage::DriveState() const
{
    return m_document ? m_document->GetULong(SelfCom::kDriveStateId, "value", 0) : 0;
}

double SelfComPage::StandstillValue() const
{
    return m_document ? m_document->GetDouble(SelfCom::kStandstillId, "value", -1.0) : -1.0;
}

bool SelfComPage::IsCurrent() const
{
    return m_owner->GetCurrentPage() == this;
}

void SelfComPage::AddText(const wxString& text)
{
    m_sizer->Add(::CreateTextSizer(this, text));
}

void SelfComPage::AddHintLine()
{
    m_hint = new wxStaticText(this, wxID_ANY, wxEmptyString);
    m_sizer->Add(m_hint, 0, wxEXPAND | wxTOP | wxBOTTOM, 20);
}

void SelfComPage::SetHint(const SelfCom::Hint& hint)
{
    if (!m_hint || m_hint->GetLabel() == hint.text)
        return;
    m_hint->SetLabel(hint.text);
    m_hint->SetBackgroundColour(ColourOf(hint.colour, GetBackgroundColour()));
    m_hint->Refresh();
}

void SelfComPage::EnableNext(bool enable)
{
    if (wxWindow* next = wxWindow::FindWindowById(wxID_FORWARD, m_owner))
        next->Enable(enable);
}

void SelfComPage::ShowCancel(bool show)
{
    if (wxWindow* cancel = wxWindow::FindWindowById(wxID_CANCEL, m_owner))
        cancel->Show(show);
}

void SelfComPage::Listen(std::initializer_list<uint32_t> nativeIds)
{
    if (!m_document)
        return;
    for (const uint32_t id : nativeIds)
        m_document->RegisterListener(this, ID_VALUE, id);
}

void SelfComPage::StopListening()
{
    if (m_document)
        m_document->UnregisterListener(this);
}

// ShowPageOf runs this page's Leaving and the target's Shown before it returns, so whatever the
// target reads must be set beforehand. The IsCurrent test drops a notification or reply that
// arrives after the page was left.
void SelfComPage::JumpTo(SelfCom::Page page)
{
    if (page != SelfCom::Page::kNone && IsCurrent())
        m_owner->ShowPageOf(page);
}

// The wizard's own buttons, not the first window of the id anywhere.
void SelfComPage::RelabelButtons()
{
    namespace st = qzx::StandardTexts;
    if (wxWindow* cancel = wxWindow::FindWindowById(wxID_CANCEL, m_owner))
        cancel->SetLabel(st::ButtonCancel.GetText());
    if (wxWindow* next = wxWindow::FindWindowById(wxID_FORWARD, m_owner))
        next->SetLabel(GetNext() ? st::ButtonNext.GetText() : st::ButtonFinish.GetText());
    if (wxWindow* back = wxWindow::FindWindowById(wxID_BACKWARD, m_owner))
    {
        back->SetLabel(st::ButtonBack.GetText());
        // No way back from a page without a previous one (the drive may be measuring).
        back->Enable(GetPrev() != nullptr);
    }
}

void SelfComPage::OnChanged(wxWizardEvent& event)
{
    // Skipped so that the event also climbs to the wizard, which records the last page shown.
    event.Skip();
    if (event.GetPage() != this)
        return;
    RelabelButtons();
    Shown();
}

void SelfComPage::OnChanging(wxWizardEvent& event)
{
    event.Skip();
    if (event.GetPage() != this)
        return;
    Leaving();
}

void SelfComPage::OnValue(wxCommandEvent& event)
{
    // The event's int is the native id, not the value; the hooks read the value from the document.
    Notified(static_cast<uint32_t>(event.GetInt()));
}
