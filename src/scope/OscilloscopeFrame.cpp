/*
 * Builds the window shared by the online and offline oscilloscope frames and registers the
 * functions through which views open them. The constructor makes only the menu bar and the command
 * handlers; the protected steps supply the rest. They have to run in the order TakeScopeData,
 * PlacePanels, FitToPanels, since the diagram receives the scope pointer on creation and the
 * fitting needs the sizer. When the document goes, SetDocument cuts the diagram off from its data.
 */
#include "scope/OscilloscopeFrame.h"

#include "app/document/InverterDocument.h"
#include "app/docview/InverterView.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/widgets/FrameFunctions.h"
#include "common.wx/gui/windows/MenuFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "scope/OscilloscopeDiagramPanel.h"
#include "scope/OscilloscopeFrameOffline.h"
#include "scope/OscilloscopeFrameOnline.h"
#include "scope/OscilloscopeMenu.h"
#include "app/core/CatalogueTexts.h"
#include "scope/core/ScopeControlTexts.h"

#include <wx/menu.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(OscilloscopeFrame, InverterDocViewFrame);

OscilloscopeFrame::OscilloscopeFrame(wxWindow* parent, wxView* view, wxDocument* document,
                                     const wxString& title, const wxString& name)
    : InverterDocViewFrame(parent, title, document, view, wxDEFAULT_FRAME_STYLE, name)
{
    SetAppIcon(this);
    CreateMenuBar();
    Bind(wxEVT_MENU, &OscilloscopeFrame::OnCopy, this, ID_COPY);
    Bind(wxEVT_MENU, &OscilloscopeFrame::OnExit, this, ID_EXIT);
}

void OscilloscopeFrame::CreateMenuBar()
{
    auto* bar = new wxMenuBar;
    // Given no menu, AppendItems returns one to extend. The menu bar owns it once appended.
    wxMenu* scope = OscilloscopeMenu::AppendItems(nullptr, GetInverterDocument(this));
    scope->Append(ID_EXIT, qzx::StandardTexts::MenuFileExitWindow.GetText(),
                  qzx::StandardTexts::HelpFileExitWindow.GetText());
    bar->Append(scope, CatalogueTexts::MenuTasksOscilloscope.GetText());
    auto* edit = new wxMenu;
    edit->Append(ID_COPY, qzx::StandardTexts::MenuEditCopy.GetText(),
                 qzx::StandardTexts::HelpEditCopy.GetText());
    bar->Append(edit, qzx::StandardTexts::MenuEdit.GetText());
    SetMenuBar(bar);
    ShowNamedKeysOnly(bar);
}

void OscilloscopeFrame::SetDocument(wxDocument* document)
{
    // The base class goes first, so that HasDocument below reflects the new document.
    InverterDocViewFrame::SetDocument(document);
    if (!HasDocument() && m_diagramPanel)
    {
        // The frame is destroyed after its document: the diagram must not reach the document then.
        m_diagramPanel->SetScopeData(nullptr);
        m_diagramPanel->SetDocument(nullptr);
    }
}

void OscilloscopeFrame::TakeScopeData()
{
    // Without a document m_scope stays null, and the diagram then draws just its background.
    if (InverterDocument* document = GetInverterDocument(this))
        m_scope = document->GetScope(OscilloscopeMenu::kChannelSlots, OscilloscopeMenu::kCapacity);
}

void OscilloscopeFrame::PlacePanels(wxWindow* controlPanel)
{
    m_diagramPanel = new OscilloscopeDiagramPanel(m_scope, GetInverterDocument(this), this,
                                                  wxS("OscilloscopeDiagramPanel"));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 0 keeps the control panel at its own width, while the diagram with proportion 1
    // takes all the remaining width.
    sizer->Add(controlPanel, 0, wxEXPAND | wxALL, 0);
    sizer->Add(m_diagramPanel, 1, wxEXPAND | wxALL, 0);
    SetSizer(sizer);
    controlPanel->Show();
    m_diagramPanel->Show();
}

void OscilloscopeFrame::FitToPanels()
{
    // Fits the frame to the panels and makes that its minimum size. The height found here sets the
    // width: 600 high gives 900 wide. The stored placement comes last so that it wins over this
    // default.
    GetSizer()->SetSizeHints(this);
    const wxSize size = GetSize();
    SetSize(size.GetHeight() * 3 / 2, size.GetHeight());
    RestoreTopLevelPlacement(this);
}

void OscilloscopeFrame::OnCopy(wxCommandEvent&)
{
    if (m_diagramPanel)
        m_diagramPanel->CopyToClipboard();
}

void OscilloscopeFrame::OnExit(wxCommandEvent&)
{
    OnFrameExit(this);
}

void OscilloscopeFrame::RegisterMakers()
{
    // The title is fetched when a view opens a frame, not at registration. The new frame is handed
    // to the caller as a plain pointer.
    InverterView::Makers().scopeOnline = [](wxWindow* parent, InverterDocument& document,
                                            wxView* view) -> qzx::DocViewFrame*
    {
        return new OscilloscopeFrameOnline(parent, view, &document, ScopeControlTexts::FrameName.GetText(),
                                           "frame");
    };
    InverterView::Makers().scopeOffline = [](wxWindow* parent, InverterDocument& document,
                                             wxView* view) -> qzx::DocViewFrame*
    {
        return new OscilloscopeFrameOffline(parent, view, &document, ScopeControlTexts::FrameName.GetText(),
                                            "frame");
    };
}

namespace
{
// The views open the oscilloscope frames from the start of the program.
const bool s_registered = []
{
    // Runs during static initialization, before wx has created its application object.
    // Registration must therefore only store the functions and create no window.
    OscilloscopeFrame::RegisterMakers();
    return true;
}();
} // namespace
