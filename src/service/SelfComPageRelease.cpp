/*
 * Shows the drive state and lets the user on only while the rules allow it. Shown and each
 * drive-state notification run ShowState, which takes hint and Next from one ReleaseHint result,
 * so the two cannot disagree. Leaving stops the notifications and enables the shared Next button
 * again.
 */
#include "service/SelfComPageRelease.h"

#include "app/document/ConnectionDisplay.h"
#include "app/document/InverterDocument.h"
#include "common.wx/gui/widgets/ReadOnlyText.h"
#include "device/definitions/ParameterDefinitions.h"
#include "service/core/SelfComTexts.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

SelfComPageRelease::SelfComPageRelease(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document, SelfCom::Page::kRelease)
{
    AddText(SelfComTexts::Release.Format1(GetActualStateText(SelfCom::kStateReleased)));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxString label = document ? document->GetLabel(SelfCom::kDriveStateId) : wxString();
    row->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 20);
    m_state = new qzx::ReadOnlyText(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    // Proportion 1 gives the state field the width that the label leaves.
    row->Add(m_state, 1, wxALIGN_CENTER_VERTICAL | wxALL, 20);
    m_sizer->Add(row, 0, wxEXPAND);
    AddHintLine();
}

void SelfComPageRelease::ShowState()
{
    const SelfCom::Hint hint = SelfCom::ReleaseHint(DriveState());
    EnableNext(hint.nextEnabled);
    SetHint(hint);
    ShowDriveState(m_state, GetDocument());
}

void SelfComPageRelease::Shown()
{
    Listen({SelfCom::kDriveStateId});
    // Without this, hint and Next would keep their old state until the first notification.
    ShowState();
}

void SelfComPageRelease::Notified(uint32_t nativeId)
{
    if (nativeId == SelfCom::kDriveStateId)
        ShowState();
}

void SelfComPageRelease::Leaving()
{
    StopListening();
    EnableNext(true);
}
