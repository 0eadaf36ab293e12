/*
 * Shows the drive state as centred read-only text and keeps it current by listening to one fixed
 * object of the document. When either document check fails, the constructor stops early and leaves
 * the item without a text field, which is why the other methods test m_text. A change arrives as
 * wxEVT_COMMAND_ENTER with ID_VALUE and leads to the same refresh that the constructor runs once
 * itself. Layout works from the sizes recorded at construction.
 */
#include "items/values/ControlItemStatus.h"

#include "app/document/ConnectionDisplay.h"
#include "app/document/InverterDocument.h"
#include "common.wx/gui/widgets/ReadOnlyText.h"
#include "items/ControlItemFactory.h"
#include "items/core/ItemGeometry.h"
#include "items/ItemDocumentChecks.h"

#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemStatus, "Status", 0)

ControlItemStatus::ControlItemStatus(const PropertyMap& properties, InverterDocument* document,
                                     wxWindow* parent, wxWindowID id, const wxPoint& position,
                                     const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, PositionFromMap(properties, position),
                  SizeFromMap(properties, size), style, name)
{
    // Layout replaces font and size, so the unscaled ones are kept here; scaling the current ones
    // would compound from call to call.
    m_initialPointSize = GetFont().GetPointSize();
    GetSize(&m_initialWidth, &m_initialHeight);
    if (!CheckItemDocument(*this))
        return;
    m_nativeId = kDriveStateId;
    m_requestable = true;
    if (!CheckItemObject(*this, kDriveStateId))
        return;
    // A display: no key and no activation of the window puts the keyboard focus and a caret there.
    m_text = new qzx::ReadOnlyText(this, wxID_ANY, wxPoint(0, 0), GetClientSize(), wxNO_BORDER | wxTE_CENTRE);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemStatus::OnValue, this, ID_VALUE);
    m_document->RegisterListener(this, ID_VALUE, kDriveStateId);
    UpdateValue();
    SetOk();
}

void ControlItemStatus::OnValue(wxCommandEvent& event)
{
    (void)event;
    UpdateValue();
}

void ControlItemStatus::UpdateValue()
{
    if (m_document && m_text && m_document->HasObject(kDriveStateId))
        ShowDriveState(m_text, m_document);
}

void ControlItemStatus::Layout(double scale, int x0, int y0)
{
    const wxSize size = GetSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    if (m_properties.GetAsString("scaling", wxString()) != "no" && m_text)
    {
        const int pointSize = ItemGeometry::ScalePointSize(
            m_properties.GetAsLong("fontsize", m_initialPointSize), scale, m_initialPointSize, 0.8);
        wxFont font = m_text->GetFont();
        font.SetPointSize(pointSize);
        m_text->SetFont(font);
        // The lengths use the scale in float precision, the font above the full double.
        const double single = static_cast<float>(scale);
        const wxSize scaled(ItemGeometry::ScaleLength(m_initialWidth, single),
                            ItemGeometry::ScaleLength(m_initialHeight, single));
        // The field gets the item's new size too, so that it goes on filling it.
        m_text->SetSize(scaled);
        SetSize(scaled);
    }
    // Reached with "scaling" set to "no" as well: such an item keeps its size but still moves with
    // the scale.
    PlaceByAnchor(scale, x0, y0);
}
