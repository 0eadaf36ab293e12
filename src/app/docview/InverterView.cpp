#include "app/docview/InverterView.h"

#include "app/document/InverterDocument.h"
#include "app/docview/ViewFrameLink.h"
#include "app/core/ViewNames.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/SoftwareErrorTexts.h"
#include "common.wx/gui/docview/DocViewFrame.h"
#include "common.wx/gui/windows/OpeningWindowKeys.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/toplevel.h>

InverterView::FrameMakers& InverterView::Makers()
{
    static FrameMakers makers;
    return makers;
}

InverterView::~InverterView()
{
    ReleaseViewFrame(*this);
}

void InverterView::OnActivateView(bool activate, wxView*, wxView*)
{
    // A window losing the activation to one of its own popups must leave the focus there.
    if (activate)
        FocusViewFrame(*this);
}

void InverterView::OnDraw(wxDC*) {}

void InverterView::OnUpdate(wxView*, wxObject*)
{
    UpdateViewFrame(*this);
}

bool InverterView::OnCreate(wxDocument* document, long)
{
    SetDocument(document);
    InverterDocument* inverterDocument = dynamic_cast<InverterDocument*>(document);
    if (!inverterDocument)
        return false;
    wxWindow* parent = GetMainFrameOf(*this);

    FrameMaker maker;
    if (m_type >= 0 && m_type < static_cast<int>(Makers().byType.size()))
        maker = Makers().byType[static_cast<size_t>(m_type)];
    else if (m_type == 4)
        maker = inverterDocument->IsOnline() ? Makers().scopeOnline : Makers().scopeOffline;
    else
    {
        ShowErrorMessage(nullptr,
                         qzx::SoftwareErrorTexts::FormatDefaultCase(m_type, "inverterView", __LINE__));
        SetViewName(InverterViewName(m_type));
        return false;
    }
    // The frame is sized for the decorations the main frame has.
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(parent))
        AssumeDecorationsOf(top);
    // A kind whose frame is not there opens nothing.
    qzx::DocViewFrame* frame = maker ? maker(parent, *inverterDocument, this) : nullptr;
    if (!frame)
        return false;
    qzx::OpeningWindowKeys::Opening(frame);
    SetViewName(InverterViewName(m_type));
    // Its restored place was checked against the size it had then; its panels may have grown since.
    KeepInWorkArea(frame);
    frame->Show();
    Activate(true);
    qzx::OpeningWindowKeys::Opened(frame);
    return true;
}

bool InverterView::OnClose(bool deleteWindow)
{
    if (deleteWindow)
        DestroyViewFrame(*this);
    return true;
}

InverterView* CreateInverterView(wxDocument* document, int type)
{
    auto* view = new InverterView(type);
    view->OnCreate(document, 0);
    return view;
}
