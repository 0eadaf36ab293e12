/*
 * Builds a label with a picture or text button and writes true to the object's "value" on each
 * press. The constructor takes texts from the document, lets the item's properties override them,
 * and then arranges the children by layout name. It registers no listener, so the item does not
 * follow later changes in the document. A click runs through OnButton to Press, which reports a
 * refusal from the return code.
 */
#include "items/control/ControlItemPushButton.h"

#include "app/document/InverterDocument.h"
#include "items/ControlItemFactory.h"
#include "items/ValueItemRows.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemPushButton, "ControlItemPushButton", 0)

namespace
{
// The stop object of manual control: ending manual control is never blocked.
constexpr uint32_t kStopObjectId = 0xD005C;
// The line the layout error names, as the program has always reported it.
constexpr int kLayoutErrorLine = 149;
} // namespace

ControlItemPushButton::ControlItemPushButton(const PropertyMap& properties, InverterDocument* document,
                                             wxWindow* parent, wxWindowID id, const wxPoint& position,
                                             const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, position, size, style, name)
{
    wxString bitmapFile;
    wxString buttonText;
    if (m_nativeId != 0 && m_document)
    {
        bitmapFile = m_document->GetString(m_nativeId, "bitmap_file", wxString());
        buttonText = m_document->GetString(m_nativeId, "button_label", wxString());
        m_label = m_document->GetLabel(m_nativeId);
    }
    // The values read from the document serve as defaults, so a property set on the item itself
    // replaces them.
    bitmapFile = m_properties.GetAsString("bitmap_file", bitmapFile);
    buttonText = m_properties.GetAsString("button_label", buttonText);
    m_label = m_properties.GetAsString("label", m_label);
    const wxString layout = m_properties.GetAsString("layout", "left");

    m_labelText = new wxStaticText(this, wxID_ANY, m_label);
    wxBitmap bitmap;
    // A missing or unreadable picture leaves the bitmap invalid, and the text button is made
    // instead.
    if (!bitmapFile.empty() && wxFileName::FileExists(bitmapFile))
        bitmap.LoadFile(bitmapFile, wxBITMAP_TYPE_ANY);
    // The button is 2 pixels larger than the picture in each direction: a 32 x 32 picture gives 34
    // x 34.
    if (bitmap.IsOk())
        m_button = new wxBitmapButton(this, kButtonId, bitmap, wxDefaultPosition,
                                      wxSize(bitmap.GetWidth() + 2, bitmap.GetHeight() + 2), wxBU_AUTODRAW);
    else
        m_button = new wxButton(this, kButtonId, buttonText);
    // The stop object skips the access check and so keeps its button enabled at every access
    // level.
    if (m_document && m_nativeId != kStopObjectId && !m_document->CanWrite(m_nativeId))
        m_button->Enable(false);
    Bind(wxEVT_BUTTON, &ControlItemPushButton::OnButton, this, kButtonId);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (layout == "sidebar")
    {
        // An empty text as wide as the value column moves the label into line with items that show
        // something there.
        m_columnSpacer =
            new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
        m_columnSpacer->SetMinSize(wxSize(GetValueTextWidth(), -1));
        row->Add(m_columnSpacer, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, 5);
        row->Add(m_labelText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row->Add(m_button, 0, wxEXPAND | wxTOP | wxBOTTOM | wxLEFT, 5);
        // Fills up the rest of the button column. With a column width of 100 and a button 60 wide,
        // the spacer is 100 - 60 + 5 = 45.
        row->Add(GetLabelTextWidth() - m_button->GetSize().x + 5, 0);
    }
    else if (layout == "left")
    {
        row->Add(m_labelText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row->Add(m_button, 0, wxEXPAND | wxALL, 5);
    }
    else
    {
        // No window has taken over the sizer yet, so it must be deleted here. The children already
        // created belong to the panel and stay with it, but the item is not marked ok.
        delete row;
        ValueItemRows::ShowLayoutError(nullptr, "ControlItemPushButton.cpp", kLayoutErrorLine);
        return;
    }
    SetSizer(row, true);
    WatchForDrag(m_labelText);
    if (m_columnSpacer)
        WatchForDrag(m_columnSpacer);
    WatchForDrag(m_button);
    row->SetSizeHints(this);
    wxPanel::Layout();
    SetOk();
}

// Passes no receiver and -1 as id, so the return code is the only result this item handles.
void ControlItemPushButton::Press()
{
    if (!m_document)
        return;
    const int result = m_document->SetValue(m_nativeId, "value", wxVariant(true), true, nullptr, -1);
    if (result != 0)
        ValueItemRows::ShowWriteError(*this, result);
}

// The button's height is handed over too, since a picture can be taller than the text; without a
// button it counts as 0.
wxSize ControlItemPushButton::DoGetBestSize() const
{
    return ValueItemRows::RowBestSize(*this, m_label, m_button ? m_button->GetSize().y : 0);
}

void ControlItemPushButton::OnButton(wxCommandEvent&)
{
    Press();
}
