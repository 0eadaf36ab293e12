/*
 * Draws a label whose text is either fixed or taken from one property of a document object. The
 * constructor parses the label and gives up with an error text if it is malformed or names a
 * property the document lacks; otherwise Build creates the static text, applies the font
 * attributes and, for a bound label, starts listening. Notifications end in UpdateValue, which
 * refits the window and puts it back at its anchor using the scale that the last Layout stored.
 */
#include "items/values/ControlItemText.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/texts/ResTextRegistry.h"
#include "common.wx/gui/widgets/TransparentStaticText.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "items/ControlItemFactory.h"
#include "items/core/ItemGeometry.h"
#include "items/core/TextItemLabel.h"

#include <wx/sizer.h>

#include <algorithm>
#include <cmath>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemText, "Text", wxTRANSPARENT_WINDOW)

ControlItemText::ControlItemText(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                                 wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                 const wxString& name)
    : ControlItem(properties, document, parent, id, position, size, style, name)
{
    m_initialPointSize = GetFont().GetPointSize();
    const wxString text = ResolveResourceText(m_properties.GetAsString("label", wxString()));
    const TextItemLabel label = TextItemLabel::Parse(text);
    if (!label.valid)
    {
        SetErrorText(CatalogueTexts::E1006.Format3("Text", "label", text));
        return;
    }
    if (label.bound)
    {
        // Set before the document is tested, so GetBoundID reports the id even when the text stays
        // unbuilt.
        m_boundId = label.nativeId;
        // A bound text without document stays not ok, without a message.
        if (!m_document)
            return;
        m_property = label.property;
        if (!m_document->HasProperty(m_boundId, m_property))
        {
            SetErrorText(CatalogueTexts::E1006.Format3("Text", "label", text));
            return;
        }
    }
    // A bound label is built with its raw label text first; UpdateValue, called near the end of
    // Build, replaces it with the value.
    Build(text);
}

void ControlItemText::Build(const wxString& text)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_staticText = new qzx::TransparentStaticText(this, text, "staticText");
    sizer->Add(m_staticText, 0, 0, 0);
    wxFont font = GetFont();
    const wxString face = m_properties.GetAsString("fontface", wxString());
    if (!face.empty())
        font.SetFaceName(face);
    // A missing, zero or negative "fontsize" keeps the panel's own size, and a larger one is
    // capped at kMaxPointSize.
    const int32_t pointSize = m_properties.GetAsLong("fontsize", 0);
    if (pointSize > 0)
        font.SetPointSize(std::min<int32_t>(pointSize, ItemGeometry::kMaxPointSize));
    // A weight other than these three, or none, leaves the font as it was; the style below works
    // the same way.
    const wxString weight = m_properties.GetAsString("fontweight", wxString());
    if (weight == "normal")
        font.SetWeight(wxFONTWEIGHT_NORMAL);
    else if (weight == "light")
        font.SetWeight(wxFONTWEIGHT_LIGHT);
    else if (weight == "bold")
        font.SetWeight(wxFONTWEIGHT_BOLD);
    const wxString fontStyle = m_properties.GetAsString("fontstyle", wxString());
    if (fontStyle == "normal")
        font.SetStyle(wxFONTSTYLE_NORMAL);
    else if (fontStyle == "italic")
        font.SetStyle(wxFONTSTYLE_ITALIC);
    m_staticText->SetFont(font);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    // Qualified because this class's own Layout, which takes a scale and an origin, hides the one
    // that arranges the sizer.
    wxPanel::Layout();
    // A label: a click on it belongs to what it is drawn on, such as a clickable box.
    LetPointerThrough(this);
    if (m_document && m_boundId != 0)
    {
        Bind(wxEVT_COMMAND_ENTER, &ControlItemText::OnValue, this, ID_VALUE);
        m_document->RegisterListener(this, ID_VALUE, m_boundId);
        UpdateValue();
    }
    SetOk();
}

void ControlItemText::FitToText()
{
    GetSizer()->SetSizeHints(this);
    wxPanel::Layout();
}

void ControlItemText::OnValue(wxCommandEvent& event)
{
    (void)event;
    UpdateValue();
}

void ControlItemText::UpdateValue()
{
    // An id of 0 marks a fixed text, which has nothing to follow.
    if (!m_document || m_boundId == 0 || !m_staticText)
        return;
    wxString text;
    // Only a double is formatted, with the object's "prec" as its decimals and its "unit"
    // appended; other types show the string the document gives.
    if (m_document->GetVariant(m_boundId, m_property, wxVariant()).GetType() == "double")
        text = FormatDouble(m_document->GetDouble(m_boundId, m_property, 0.0),
                            m_document->GetLong(m_boundId, "prec", 0), 0, wxString(),
                            m_document->GetString(m_boundId, "unit", wxString()));
    else
        text = m_document->GetString(m_boundId, m_property, wxString());
    // Notifications that don't alter the text end here, which spares a resize and a move.
    if (text == m_staticText->GetLabel())
        return;
    // Must be read before the label changes: it is worked out while the item still has its old
    // size, and the final PlaceByAnchor needs it to keep the anchored point still.
    const wxPoint origin = GetLayoutOrigin(m_currentScale);
    m_staticText->SetLabel(text);
    FitToText();
    SetSize(m_staticText->GetClientSize());
    PlaceByAnchor(m_currentScale, origin.x, origin.y);
}

void ControlItemText::Layout(double scale, int x0, int y0)
{
    const wxSize size = GetSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    if (m_properties.GetAsString("scaling", wxString()) != "no" && m_staticText)
    {
        const int pointSize = ItemGeometry::ScalePointSize(
            m_properties.GetAsLong("fontsize", m_initialPointSize), scale, m_initialPointSize, 0.7);
        wxFont font = m_staticText->GetFont();
        font.SetPointSize(pointSize);
        m_staticText->SetFont(font);
        FitToText();
    }
    // Stored even when "scaling" is "no", since UpdateValue needs the scale to place the item
    // again.
    m_currentScale = scale;
    PlaceByAnchor(scale, x0, y0);
}
