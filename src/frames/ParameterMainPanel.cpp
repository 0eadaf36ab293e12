/*
 * Builds the panel of one parameter group in the constructor and then keeps it in step with the
 * document through notices. The group number is the shared state: the icon, the title and the
 * grid's content are chosen by it, and a notice can replace it when the document no longer has
 * that group. The context menu is filled by one static function shared by the panels, while the
 * menu handler belongs to the panel and must be told of a new document.
 */
#include "frames/ParameterMainPanel.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/formats/ValueTable.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/widgets/TransparentStaticBitmap.h"
#include "common.wx/gui/windows/PopupMenu.h"
#include "common.wx/gui/windows/WindowHold.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "params/ParameterGrid.h"
#include "params/ParameterMenu.h"
#include "service/SelfCommissioning.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(ParameterMainPanel, MainPanelWithGradient);

wxBEGIN_EVENT_TABLE(ParameterMainPanel, MainPanelWithGradient)
    EVT_BUTTON(ParameterMainPanel::ID_COMMISSIONING, ParameterMainPanel::OnCommissioning)
    EVT_CONTEXT_MENU(ParameterMainPanel::OnContextMenu)
    EVT_COMMAND(ParameterMainPanel::ID_DOCUMENT_NOTIFY, wxEVT_COMMAND_ENTER,
                ParameterMainPanel::OnDocumentNotify)
wxEND_EVENT_TABLE()

ParameterMainPanel::MenuFiller ParameterMainPanel::s_menuFiller =
    [](wxMenu& menu, wxWindow*, InverterDocument*) { ParameterMenu::CreateMenu(&menu); };

// Applies to panels that are already open as well, since the filler is read anew for each menu.
// Passing the returned filler back restores the earlier state.
ParameterMainPanel::MenuFiller ParameterMainPanel::SetMenuFiller(MenuFiller filler)
{
    MenuFiller previous = std::move(s_menuFiller);
    s_menuFiller = std::move(filler);
    return previous;
}

ParameterMainPanel::ParameterMainPanel(wxWindow* parent, InverterDocument* document, int group,
                                       const wxString& name)
    : MainPanelWithGradient(document, parent, false, name), m_group(group),
      m_menuHandler(std::make_unique<ParameterMenu>(this, document))
{
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    const wxBitmap icon = LoadIcon(wxString::Format("group%d.png", m_group));
    if (icon.IsOk())
        header->Add(new qzx::TransparentStaticBitmap(this, icon, "staticBitmap"), 0, wxEXPAND | wxRIGHT, 15);
    m_titleText = CreateTitleText(GroupName());
    header->Add(m_titleText, 0, wxEXPAND, 0);
    const int h = LetterHeight(m_titleText);
    header->AddStretchSpacer(1);
    if (m_document && m_document->IsOnline() && m_group == kCommissioningGroup)
    {
        auto* button = new wxButton(this, ID_COMMISSIONING, CatalogueTexts::MenuDeviceComm.GetText(),
                                    wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
        // Right-aligned by the spacer before it: a horizontal sizer refuses wxALIGN_RIGHT.
        header->Add(button, 0, wxALIGN_BOTTOM, 0);
    }

    // The same frame as BeginFrame makes, built by hand because a whole header row stands where
    // that one takes a single title window. The letter height comes from the title's own font, so
    // the gap grows with it.
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(kFrameMargin, kFrameMargin);
    frame->Add(header, 0, wxEXPAND | wxLEFT | wxRIGHT, kFrameMargin);
    frame->Add(h, h);

    m_grid = new ParameterGrid(this, "panel");
    m_grid->SetModeParValue(m_group, m_document);
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->Add(m_grid, 1, wxEXPAND | wxALL, 10);
    SetContentSizer(content);
    frame->Add(content, 1, wxEXPAND | wxLEFT | wxRIGHT, kFrameMargin);
    frame->Add(kFrameMargin, kFrameMargin);
    EndFrame(frame);

    if (m_document)
    {
        // Both notices arrive under the same command id; OnDocumentNotify tells them apart by the
        // integer in the event.
        m_document->RegisterListener(this, ID_DOCUMENT_NOTIFY, InverterDocument::kCompareValuesId);
        m_document->RegisterListener(this, ID_DOCUMENT_NOTIFY, InverterDocument::kNamesChangedId);
    }
}

// Defined here, where ParameterMenu is a complete type: the unique_ptr member cannot delete the
// class that the header only declares.
ParameterMainPanel::~ParameterMainPanel() = default;

void ParameterMainPanel::SetDocument(InverterDocument* document)
{
    MainPanelWithGradient::SetDocument(document);
    // The default constructor leaves the handler null.
    if (m_menuHandler)
        m_menuHandler->SetDocument(document);
}

wxString ParameterMainPanel::GroupName() const
{
    return m_document ? m_document->GetGroupName(m_group) : wxString();
}

wxBitmap ParameterMainPanel::LoadIcon(const wxString& fileName)
{
    const wxString path = GetResourceFilePath(fileName);
    if (!wxFileName::FileExists(path))
        return wxBitmap();
    wxBitmap bitmap;
    {
        // Silences wxWidgets' own message about an unreadable picture, so that the user gets just
        // the E1102 text below. The scope ends before that message is shown.
        wxLogNull quiet;
        bitmap.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    if (!bitmap.IsOk())
        ShowErrorMessage(this,
                         CatalogueTexts::E1102.Format3(wxFileName(path).GetFullName(), GetLabel(), path));
    return bitmap;
}

void ParameterMainPanel::OnCommissioning(wxCommandEvent&)
{
    SelfCommissioning::Run(m_document, this);
}

void ParameterMainPanel::OnContextMenu(wxContextMenuEvent&)
{
    // Calling an empty std::function would throw, so an empty filler means no menu.
    if (!s_menuFiller)
        return;
    // Shown over the frame, the menu holds the panel too.
    const qzx::WindowHold hold(this);
    qzx::PopupMenu menu(FindTopLevelParent(this));
    s_menuFiller(menu, this, m_document);
    if (menu.GetMenuItemCount() > 0)
        menu.Popup();
}

void ParameterMainPanel::OnDocumentNotify(wxCommandEvent& event)
{
    if (!m_document || !m_grid)
        return;
    const auto id = static_cast<uint32_t>(event.GetInt());
    if (id == InverterDocument::kCompareValuesId)
    {
        // The set of groups can shrink with the compare values. A panel whose group has gone falls
        // back to the group of all parameters, before the title and the grid are set from m_group.
        const ValueTable groups(m_document->BuildGroupValueTable(false));
        if (!groups.Has(m_group))
            m_group = InverterDocument::kGroupAll;
        m_titleText->SetLabel(GroupName());
        m_grid->SetModeParValue(m_group, m_document);
    }
    else if (id == InverterDocument::kNamesChangedId)
        m_titleText->SetLabel(GroupName());
}
