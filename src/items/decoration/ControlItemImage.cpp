/*
 * Loads a picture, scales it and draws it as a clickable item. The constructor resolves the path,
 * loads the file and checks the factor; each failure sets an error text and returns before SetOk.
 * m_loaded keeps the picture as read, while m_shown and m_shownBitmap are derived from it by
 * ScaleImage whenever the size changes.
 */
#include "items/decoration/ControlItemImage.h"

#include "app/core/CatalogueTexts.h"
#include "common/CLocaleGuard.h"
#include "common.wx/base/system/FileUtilities.h"
#include "items/ControlItemFactory.h"
#include "items/core/ItemGeometry.h"
#include "items/core/SchematicFile.h"
#include "items/core/SchematicScale.h"

#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/log.h>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemImage, "Image", 0)

wxBEGIN_EVENT_TABLE(ControlItemImage, ControlItemClickable)
    EVT_PAINT(ControlItemImage::OnPaint)
    EVT_SIZE(ControlItemImage::OnSize)
wxEND_EVENT_TABLE()

ControlItemImage::ControlItemImage(const PropertyMap& properties, InverterDocument* document,
                                   wxWindow* parent, wxWindowID id, const wxPoint& position,
                                   const wxSize& size, long style, const wxString& name)
    : ControlItemClickable(properties, document, parent, id, position, size, style | wxTRANSPARENT_WINDOW,
                           name)
{
    wxString file;
    {
        CLocaleGuard guard(LC_ALL);
        file = SchematicFile::ResolvePicture(m_properties.GetAsString("basepath", wxString()),
                                             m_properties.GetAsString("src", wxString()));
    }
    if (!wxFileName::FileExists(file))
    {
        SetErrorText(CatalogueTexts::E1003.Format1(file));
        return;
    }
    // With this style wx does not erase the background before a paint event.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    {
        // wxBITMAP_TYPE_ANY tries just the registered handlers, so they must exist before the
        // load.
        EnsurePictureHandlers();
        // Silences wx's own log messages in this block; a failed load is reported as E1004 below.
        wxLogNull quiet;
        m_loaded.LoadFile(file, wxBITMAP_TYPE_ANY);
    }
    if (!m_loaded.IsOk())
    {
        SetErrorText(CatalogueTexts::E1004.Format1(file));
        return;
    }
    const double rescale = m_properties.GetAsDouble("rescale", 1.0);
    if (!SchematicScale::IsValidFactor(rescale))
    {
        SetErrorText(CatalogueTexts::E1006.Format3("Image", "rescale",
                                                   m_properties.GetAsString("rescale", wxString())));
        return;
    }
    const int width = ItemGeometry::ScaleLength(m_loaded.GetWidth(), rescale);
    const int height = ItemGeometry::ScaleLength(m_loaded.GetHeight(), rescale);
    // The scaled size replaces the one in the item's own properties.
    m_properties.SetLong("width", width);
    m_properties.SetLong("height", height);
    // Scaling before SetSize lets OnSize find a picture that already fits and return at once.
    ScaleImage(width, height);
    SetSize(width, height);
    SetOk();
}

void ControlItemImage::EnsurePictureHandlers()
{
    // The test makes repeated calls harmless; wxImage takes ownership of an added handler.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
}

// Starts from m_loaded each time, so repeated resizing does not add up losses. Width and height
// are applied independently, so the proportions may change.
void ControlItemImage::ScaleImage(int width, int height)
{
    if (!m_loaded.IsOk())
        return;
    if (width == m_loaded.GetWidth() && height == m_loaded.GetHeight())
        m_shown = m_loaded;
    else if (width <= 0 || height <= 0)
        m_shown = wxImage();
    else if (m_properties.GetAsString("scaling", wxString()) == "hq")
    {
        wxImage source = m_loaded.Copy();
        // InitAlpha turns the mask into an alpha channel, so that bicubic blending does not mix
        // the mask colour into the edges. It works on a copy, and m_loaded keeps its mask.
        if (source.HasMask() && !source.HasAlpha())
            source.InitAlpha();
        m_shown = source.Scale(width, height, wxIMAGE_QUALITY_BICUBIC);
    }
    else
        m_shown = m_loaded.Scale(width, height, wxIMAGE_QUALITY_NORMAL);
    // Converted once here rather than at each paint; an empty picture gives an invalid bitmap,
    // which OnPaint does not draw.
    m_shownBitmap = m_shown.IsOk() ? wxBitmap(m_shown) : wxBitmap();
}

// The event is not skipped, so the frame painting of the base class does not run.
void ControlItemImage::OnPaint(wxPaintEvent& event)
{
    (void)event;
    // A paint handler must create the wxPaintDC even with nothing to draw, or the area stays
    // marked for repainting.
    wxPaintDC dc(this);
    if (m_shownBitmap.IsOk())
        dc.DrawBitmap(m_shownBitmap, 0, 0, true);
}

void ControlItemImage::OnSize(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    if (m_shown.IsOk() && size.x == m_shown.GetWidth() && size.y == m_shown.GetHeight())
        return;
    ScaleImage(size.x, size.y);
    Refresh();
}
