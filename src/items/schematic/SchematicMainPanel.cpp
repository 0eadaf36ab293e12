/*
 * Loads a schematic file, shows its picture as the page and places the described items on it,
 * inside a scrolled window that the panel creates as its own parent. LoadSchematic sets up the
 * picture at its own size and then creates the items; Rescale, run at each size change of the
 * scrolled window, fits picture and items to the space available. The picture as loaded, the
 * scaled bitmap, m_scale and the items' layout have to change together, and Rescale is where that
 * happens. A reload throws the items away and goes through the same steps again.
 */
#include "items/schematic/SchematicMainPanel.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/gui/windows/WholeScrollBarsWindow.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "items/ControlItem.h"
#include "items/ControlItemFactory.h"
#include "items/decoration/ControlItemImage.h"
#include "items/core/ItemGeometry.h"
#include "items/core/SchematicFile.h"
#include "items/core/SchematicScale.h"

#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(SchematicMainPanel, MainPanel);

wxBEGIN_EVENT_TABLE(SchematicMainPanel, MainPanel)
    EVT_ERASE_BACKGROUND(SchematicMainPanel::OnEraseBackground)
    EVT_CONTEXT_MENU(SchematicMainPanel::OnContextMenu)
    EVT_MENU(SchematicMainPanel::ID_RELOAD, SchematicMainPanel::OnReload)
    EVT_MENU(SchematicMainPanel::ID_TOGGLE_GRID, SchematicMainPanel::OnToggleGrid)
    EVT_MENU(SchematicMainPanel::ID_TOGGLE_FIXED_SCALE, SchematicMainPanel::OnToggleFixedScale)
wxEND_EVENT_TABLE()

namespace
{
// "$3" of E1002 for a type without factory.
qzx::ResText UnknownType("Application", "unknown type", "unknown type");

wxScrolledWindow* CreateScrolledWindow(wxWindow* parent)
{
    return new WholeScrollBarsWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE,
                                     "panel");
}

// Scale 1.0 leaves the lengths to the same rounding and limits that scaled lengths go through, so
// GetPageSize reports the size that SetPictureSize would apply.
wxSize BoundedSize(const wxSize& size)
{
    return wxSize(ItemGeometry::ScaleLength(size.x, 1.0), ItemGeometry::ScaleLength(size.y, 1.0));
}
} // namespace

SchematicMainPanel::SchematicMainPanel(const wxFileName& file, InverterDocument* document, wxWindow* parent,
                                       const wxString& name)
    : MainPanel(CreateScrolledWindow(parent), document, name), m_fileName(file)
{
    // The cast holds because the constructor passes the result of CreateScrolledWindow as the
    // parent.
    m_scrolled = static_cast<wxScrolledWindow*>(GetParent());
    Init();
    Show();
}

void SchematicMainPanel::Init()
{
    m_scrolled->SetScrollRate(20, 20);
    m_scrolled->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    m_scrolled->Bind(wxEVT_SIZE, &SchematicMainPanel::OnViewportSize, this);
    // The picture is drawn by the erase handler, which GTK calls only in this style.
    SetBackgroundStyle(wxBG_STYLE_ERASE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The two spacers share the spare height and so centre a page that is lower than the window.
    sizer->AddStretchSpacer(1);
    sizer->Add(this, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    sizer->AddStretchSpacer(1);
    sizer->SetSizeHints(m_scrolled);
    m_scrolled->SetSizer(sizer);
    if (m_fileName.GetFullPath().empty())
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    else
        LoadSchematic();
}

// Destroys the outer window, which takes this panel with it as its child; destroying only the
// panel would leave an empty scrolled window behind.
bool SchematicMainPanel::Destroy()
{
    return m_scrolled->Destroy();
}

void SchematicMainPanel::RequestValues()
{
    for (ControlItem* item : m_items)
        item->RequestValues();
}

void SchematicMainPanel::SetDocument(InverterDocument* document)
{
    MainPanel::SetDocument(document);
    for (ControlItem* item : m_items)
        item->SetDocument(document);
}

wxWindow* SchematicMainPanel::GetPaneWindow()
{
    return m_scrolled;
}

void SchematicMainPanel::SetPictureSize(const wxSize& size)
{
    const wxSize bounded = BoundedSize(size);
    // The old limits are lifted first so that they cannot hold back the new size. Equal minimum
    // and maximum then stop the sizer from stretching or shrinking the page.
    SetMinSize(wxDefaultSize);
    SetMaxSize(wxDefaultSize);
    SetSize(bounded);
    SetMinSize(bounded);
    SetMaxSize(bounded);
}

wxSize SchematicMainPanel::GetPageSize() const
{
    return m_loadedPicture.IsOk() ? BoundedSize(m_loadedPicture.GetSize()) : wxSize(0, 0);
}

ControlItem* SchematicMainPanel::FindItemAtScreen(const wxPoint& point) const
{
    // Searches from the last created item, so an item nested in another is found before its
    // container.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if ((*it)->IsShown() && (*it)->GetScreenRect().Contains(point))
            return *it;
    return nullptr;
}

void SchematicMainPanel::LoadSchematic()
{
    m_resolvedFileName =
        wxFileName(SchematicFile::ResolvePath(m_fileName.GetFullPath(), GetExecutableDir(), GetLanguageId()));
    SchematicFile file;
    const SchematicFile::Status status = file.Read(m_resolvedFileName.GetFullPath());
    // This and the next two cases return before the picture is touched and create no items. They
    // differ in what happens first: an error message, nothing, or only the new name.
    if (status == SchematicFile::Status::kParseError)
    {
        ShowErrorMessage(this, file.FormatParseError());
        return;
    }
    if (status == SchematicFile::Status::kNoDescription)
        return;
    SetName(file.GetName());
    if (status == SchematicFile::Status::kNoBackground)
        return;
    file.ApplyScaling(m_automaticScaling, m_minimumScale, m_maximumScale);
    m_loadedPicture = wxImage();
    if (!file.GetPicturePath().empty())
    {
        ControlItemImage::EnsurePictureHandlers();
        // Silences wx's own log messages about a missing or unreadable picture until the end of
        // this block.
        wxLogNull quiet;
        m_loadedPicture.LoadFile(file.GetPicturePath(), wxBITMAP_TYPE_ANY);
    }
    m_scaledPicture = m_loadedPicture;
    m_scaledBitmap = m_scaledPicture.IsOk() ? wxBitmap(m_scaledPicture) : wxBitmap();
    // Without a picture there is no page, and the controls of the file are not created.
    if (!m_loadedPicture.IsOk())
        return;
    SetPictureSize(m_loadedPicture.GetSize());
    CreateControls(file.GetControls());
}

void SchematicMainPanel::CreateControls(const std::vector<PropertyMap>& controls)
{
    // Makes the next Rescale lay out the new items even if the scale stays the same.
    m_itemsLaidOut = false;
    // Order matters: a container must stand before the items inside it, since FindContainer knows
    // only the items created so far.
    for (const PropertyMap& control : controls)
        CreateControl(control);
}

ControlItem* SchematicMainPanel::FindContainer(int x, int y) const
{
    const wxPoint point = ControlItem::LayoutPosition(this) + wxPoint(x, y);
    // The latest match wins, so with nested containers the inner one is chosen.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (wxRect(ControlItem::LayoutPosition(*it), (*it)->GetSize()).Contains(point))
            return *it;
    return nullptr;
}

void SchematicMainPanel::CreateControl(const PropertyMap& properties)
{
    const wxString type = properties.GetAsString("type", wxString());
    // A missing coordinate is read as -1.
    const int x = ItemGeometry::ScaleCoordinate(properties.GetAsLong("x", -1), 1.0);
    const int y = ItemGeometry::ScaleCoordinate(properties.GetAsLong("y", -1), 1.0);
    ControlItem* container = FindContainer(x, y);
    wxWindow* parent = container ? container->ContainerWindow() : this;
    ControlItem* item = CreateControlItem(type, properties, m_document, parent, wxID_ANY, wxDefaultPosition,
                                          wxDefaultSize, 0, "ControlItem");
    const wxString path = m_resolvedFileName.GetFullPath();
    if (!item)
    {
        // No item means that the type has no factory. Only this control is dropped; the loop in
        // CreateControls goes on with the next.
        ShowErrorMessage(this, CatalogueTexts::E1002.Format3(path, type, UnknownType.GetText()));
        return;
    }
    if (!item->IsOk())
    {
        // The text is fetched before Destroy(), after which the item must not be used. The item
        // never enters m_items, and "quietfail" suppresses just the message.
        const wxString error = item->GetErrorText();
        item->Destroy();
        if (!properties.GetAsBool("quietfail", false))
            ShowErrorMessage(this, CatalogueTexts::E1002.Format3(path, type, error));
        return;
    }
    const wxPoint origin = ControlItem::LayoutPosition(this);
    item->PlaceByAnchor(m_scale, origin.x, origin.y);
    m_items.push_back(item);
    if (item->NeedsValues())
        m_needsValues = true;
}

// Does nothing without automatic scaling or a picture. Otherwise a new scale first replaces the
// bitmap and the page size, and then the items are laid out against the new page.
void SchematicMainPanel::Rescale()
{
    if (!m_automaticScaling || !m_loadedPicture.IsOk())
        return;
    // The outer size does not change when scroll bars appear or vanish, so they have no influence
    // on the scale.
    const wxSize window = m_scrolled->GetSize();
    const auto scale =
        SchematicScale::Compute(window.x, window.y, m_loadedPicture.GetWidth(), m_loadedPicture.GetHeight(),
                                m_minimumScale, m_maximumScale, m_fixedScale);
    // Items just loaded are laid out also at the scale the page already has, so that a page first
    // shown at 1.0 looks as one rescaled to 1.0.
    if (!scale || (*scale == m_scale && m_itemsLaidOut))
        return;
    if (*scale != m_scale)
    {
        const wxSize size(ItemGeometry::ScaleLength(m_loadedPicture.GetWidth(), *scale),
                          ItemGeometry::ScaleLength(m_loadedPicture.GetHeight(), *scale));
        // Leaves before m_scale changes, so that the scale still matches the bitmap on display.
        if (size.x <= 0 || size.y <= 0)
            return;
        m_scale = *scale;
        // Scales from the picture as loaded, not from the last scaled one; otherwise each resize
        // would lose more detail.
        m_scaledPicture = m_loadedPicture.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL);
        m_scaledBitmap = wxBitmap(m_scaledPicture);
        SetPictureSize(size);
        Refresh();
    }
    m_itemsLaidOut = true;
    const wxPoint origin = ControlItem::LayoutPosition(this);
    for (ControlItem* item : m_items)
        item->Layout(m_scale, origin.x, origin.y);
    m_scrolled->Layout();
    // The page's size becomes the scrollable area, so scroll bars are needed only where the page
    // exceeds the window.
    m_scrolled->SetVirtualSize(GetClientSize());
    m_scrolled->AdjustScrollbars();
    m_scrolled->Refresh();
}

void SchematicMainPanel::DrawBackground(wxDC& dc)
{
    if (!m_scaledBitmap.IsOk())
        return;
    dc.DrawBitmap(m_scaledBitmap, 0, 0, true);
    if (!m_gridShown)
        return;
    const wxPen solid(m_gridColour, 1, wxPENSTYLE_SOLID);
    const wxPen dashed(m_gridColour, 1, wxPENSTYLE_LONG_DASH);
    const wxPen dotted(m_gridColour, 1, wxPENSTYLE_DOT);
    const auto penFor = [&](int coordinate) -> const wxPen&
    {
        // Multiples of 100 are also multiples of 50 and must be tested first: 200 gets the solid
        // pen, 150 the dashed one, 120 the dotted one.
        if (coordinate % 100 == 0)
            return solid;
        return coordinate % 50 == 0 ? dashed : dotted;
    };
    const wxSize size = GetClientSize();
    // Counts in client pixels, so the grid's spacing stays the same at each page scale.
    for (int x = kGridStep; x < size.x; x += kGridStep)
    {
        dc.SetPen(penFor(x));
        dc.DrawLine(x, 0, x, size.y);
    }
    for (int y = kGridStep; y < size.y; y += kGridStep)
    {
        dc.SetPen(penFor(y));
        dc.DrawLine(0, y, size.x, y);
    }
    dc.SetPen(wxNullPen);
}

void SchematicMainPanel::OnViewportSize(wxSizeEvent& event)
{
    Rescale();
    // Lets the scrolled window do its own size handling as well.
    event.Skip();
}

void SchematicMainPanel::OnEraseBackground(wxEraseEvent& event)
{
    // Without a picture the system draws the background colour (an empty panel in the workspace
    // colour).
    if (!m_scaledBitmap.IsOk())
    {
        event.Skip();
        return;
    }
    if (wxDC* dc = event.GetDC())
        DrawBackground(*dc);
    else
    {
        wxClientDC client(this);
        DrawBackground(client);
    }
}

void SchematicMainPanel::OnContextMenu(wxContextMenuEvent& event)
{
    // Consumed: no context menu of an outer window opens over a schematic.
    (void)event;
}

bool SchematicMainPanel::IsOwnCommand(const wxCommandEvent& event) const
{
    // A command without a source object counts as meant for this panel; the three handlers below
    // pass on those of other objects.
    return event.GetEventObject() == nullptr || event.GetEventObject() == this;
}

void SchematicMainPanel::OnReload(wxCommandEvent& event)
{
    if (!IsOwnCommand(event))
    {
        event.Skip();
        return;
    }
    // Last created first: an item nested in another goes before its container.
    while (!m_items.empty())
    {
        // The pointer is dropped right after Destroy(), so no later loop over m_items meets a dead
        // item.
        m_items.back()->Destroy();
        m_items.pop_back();
    }
    m_needsValues = false;
    // CreateControl places items at m_scale but looks for containers with the file's unscaled
    // coordinates. Both agree only at 1.0, and the freshly loaded picture is at 1.0 too.
    m_scale = 1.0;
    LoadSchematic();
    Rescale();
    // Needed in addition to Rescale, which returns without repainting when automatic scaling is
    // off.
    Refresh();
}

void SchematicMainPanel::OnToggleGrid(wxCommandEvent& event)
{
    if (!IsOwnCommand(event))
    {
        event.Skip();
        return;
    }
    m_gridShown = !m_gridShown;
    Refresh();
}

void SchematicMainPanel::OnToggleFixedScale(wxCommandEvent& event)
{
    if (!IsOwnCommand(event))
    {
        event.Skip();
        return;
    }
    m_fixedScale = !m_fixedScale;
    // The flag takes effect only through the scale computed here; if that comes out the same,
    // nothing is laid out or repainted.
    Rescale();
}
