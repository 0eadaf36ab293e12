/*
 * Builds a row of number text, label and choice field for an enumerated value, and passes the
 * value between the document and the field. The constructor picks the arrangement, binds the
 * handlers, registers as listener and then loads the first state through UpdateFromDocument, which
 * later notifications use too. A commit in the field is written by OnChoiceCommit, and the write's
 * outcome comes back as a separate event. Layout and KeepTextWhole share m_textScale: at 0 the row
 * may grow to fit its texts, above 0 its size belongs to the schematic.
 */
#include "items/values/ControlItemWithChoice.h"

#include "app/document/InverterDocument.h"
#include "app/ValueColours.h"
#include "app/ValueFonts.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common/DoubleToInteger.h"
#include "device/records/NativeID.h"
#include "items/ControlItemFactory.h"
#include "items/ValueItemRows.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <algorithm>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemWithChoice, "ChoiceWithLabel", 0)

ControlItemWithChoice::ControlItemWithChoice(const PropertyMap& properties, InverterDocument* document,
                                             wxWindow* parent, wxWindowID id, const wxPoint& position,
                                             const wxSize& size, long style, const wxString& name)
    : ControlItem(properties, document, parent, id, position, size, style, name)
{
    // The property named here is the one that is shown, given its look and written back, so a row
    // can edit something other than "value".
    m_displayed = m_properties.GetAsString("displayed property", "value");
    const wxString layout = m_properties.GetAsString("layout", "left");
    bool readOnly = m_properties.GetAsBool("readonly", false);

    wxString idText;
    wxString label;
    ValueItemRows::DataSetPicture picture;
    if (m_nativeId != 0 && m_document && m_document->HasObject(m_nativeId))
    {
        label = m_document->GetLabel(m_nativeId);
        if (NativeIDKind(m_nativeId) == IDKind::kParameter)
        {
            idText = m_document->GetString(m_nativeId, "drevan_id", "?.?");
            picture = ValueItemRows::ChooseDataSetPicture(*m_document, m_nativeId, m_displayed);
        }
        // A value the access level may not write is shown read-only, whatever the map says.
        if (!m_document->CanWrite(m_nativeId))
            readOnly = true;
    }
    m_label = m_properties.GetAsString("label", label);

    m_idText = new wxStaticText(this, wxID_ANY, idText, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
    m_labelText = new wxStaticText(this, wxID_ANY, m_label);
    m_labelPointSize = m_labelText->GetFont().GetPointSize();
    m_choice = new qzx::ChoiceCtrl(this);
    if (readOnly)
    {
        m_choice->SetReadOnly();
        m_choice->SetBackgroundColour(GetReadOnlyColour());
    }

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    if (layout == "sidebar")
    {
        AddControlToSizer(sizer, m_idText, GetValueTextWidth(), -1,
                          wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP);
        sizer->Add(m_labelText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_hasDataSetPicture = ValueItemRows::AddDataSetPicture(this, sizer, picture);
        AddControlToSizer(sizer, m_choice, GetLabelTextWidth() + 10, -1, wxEXPAND | wxALL);
    }
    else if (layout == "left")
    {
        if (!idText.empty())
            sizer->Add(m_idText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
        sizer->Add(m_labelText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        sizer->Add(m_choice, 0, wxEXPAND | wxALL, 5);
    }
    else
    {
        // An unknown layout name ends construction. The sizer has not been handed to the window
        // yet, so it must be deleted here; no handler is bound and SetOk is not reached.
        delete sizer;
        ValueItemRows::ShowLayoutError(this, "ControlItemWithChoice.cpp", __LINE__);
        return;
    }
    // The number text is always created but gets a sizer place only in some rows; without one it
    // would lie unplaced over the others.
    m_idText->Show(sizer->GetItem(m_idText) != nullptr);
    // Kept so that the first scaled Layout can undo a widening made by KeepTextWhole.
    m_setColumnSize = sizer->GetItem(m_choice)->GetMinSize();
    SetSizer(sizer, true);
    WatchForDrag(m_labelText);
    WatchForDrag(m_idText);
    WatchForDrag(m_choice);
    sizer->SetSizeHints(this);
    wxPanel::Layout();

    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithChoice::OnValueNotification, this, kValueEventId);
    Bind(wxEVT_COMMAND_ENTER, &ControlItemWithChoice::OnWriteResult, this, kWriteResultId);
    // Both events end in the same write, so committing an unchanged entry also reaches the
    // document.
    Bind(qzxEVT_CHOICECTRL_CHANGED, &ControlItemWithChoice::OnChoiceCommit, this, kChoiceId);
    Bind(qzxEVT_CHOICECTRL_UNCHANGED, &ControlItemWithChoice::OnChoiceCommit, this, kChoiceId);

    // The handlers above are bound first, so that a notification finds one.
    if (m_document && m_nativeId != 0)
        m_document->RegisterListener(this, kValueEventId, m_nativeId);
    UpdateFromDocument();
    SetOk();
}

void ControlItemWithChoice::Layout(double scale, int x0, int y0)
{
    const bool scaling = m_properties.GetAsString("scaling", wxString()) != "no";
    // True only until the first scaled layout has set m_textScale; later layouts must not reset
    // the column again.
    if (scaling && m_textScale <= 0.0)
    {
        // Placed by its schematic: the row takes the schematic's size, not the room its widest text
        // took in a sizer.
        SetMinSize(wxDefaultSize);
        if (wxSizerItem* column = GetSizer() ? GetSizer()->GetItem(m_choice) : nullptr)
            column->SetMinSize(m_setColumnSize);
        // DoGetBestSize adds this amount, so it has to be cleared together with the column, and
        // the best size wxWidgets has cached must be dropped.
        m_choiceWidening = 0;
        InvalidateBestSize();
    }
    ControlItem::Layout(scale, x0, y0);
    if (!scaling)
        return;
    // Set before KeepTextWhole, which reads it to tell a scaled row from a free one.
    m_textScale = scale;
    ValueItemRows::ScaleRowTexts(*this, m_labelText, m_idText, m_labelPointSize, scale);
    KeepTextWhole();
}

wxVariant ControlItemWithChoice::GetValue()
{
    if (!m_choice)
        return wxVariant();
    return wxVariant(static_cast<double>(m_choice->GetValue()));
}

void ControlItemWithChoice::SetValue(const wxVariant& value)
{
    if (!m_choice)
        return;
    // A "long" is taken as it is; other types go through double and are brought into the int32
    // range the field holds.
    const int32_t number =
        value.GetType() == "long" ? VariantToLong(value, 0) : ClampToInt32(VariantToDouble(value, 0.0));
    m_choice->SetValue(number);
}

void ControlItemWithChoice::UpdateFromDocument()
{
    if (!m_document || !m_choice)
        return;
    m_label = m_document->GetLabel(m_nativeId);
    if (m_labelText->GetLabel() != m_label)
    {
        // A new label has a new width, so in a scaled row the texts must be fitted again at the
        // scale of the last layout.
        m_labelText->SetLabel(m_label);
        if (m_textScale > 0.0)
            ValueItemRows::ScaleRowTexts(*this, m_labelText, m_idText, m_labelPointSize, m_textScale);
    }

    // Table, template and limits are renewed on each refresh and handed over before the value, so
    // that the value meets the current entries.
    PropertyMap map;
    for (const char* name :
         {"value_table_generate_template", "value_table", "helptext", "limit_lo", "limit_hi"})
        m_document->CopyPropertyTo(m_nativeId, name, map);
    m_choice->SetProperties(map, static_cast<int>(SetMode::AssignOrAdd));

    SetValue(m_document->GetVariant(m_nativeId, m_displayed, wxVariant()));
    ValueItemRows::ApplyValueLook(m_choice, *m_document, m_nativeId, m_displayed);
    // Comes after the value and its look, because it measures the shown text in the font the field
    // has at that moment.
    KeepTextWhole();

    ValueItemRows::ShowInfoText(*this, {this, m_choice, m_idText, m_labelText});
}

wxSize ControlItemWithChoice::DoGetBestSize() const
{
    if (!m_choice)
        return ControlItem::DoGetBestSize();
    wxSize size = ValueItemRows::RowBestSize(*this, m_label, m_choice->GetSize().y);
    // Reports the growth of the column as part of the row, so that a surrounding sizer leaves room
    // for it.
    size.x += m_choiceWidening;
    return size;
}

// A text wider than the choice's column ("1: Analog input 1") widens the column by what it lacks,
// instead of being cut at the field's edge. A row laid out "left" by a sizer takes the room of its
// widest text in the fonts of an unchanged and a changed value from the start, so that its page is
// laid out with it and a later pick does not squeeze its neighbours. A side-bar row keeps the side
// bar's value column until a text needs more; a row placed on a scaled schematic keeps its size, the
// shown text widening the column and the label and number texts giving up the room.
void ControlItemWithChoice::KeepTextWhole()
{
    if (!m_choice || !m_document)
        return;
    const bool scaled = m_textScale > 0.0;
    // The least that is needed is the width of the text shown now, in its present font.
    int needed = m_choice->GetFieldWidthFor(m_choice->GetShownText(), m_choice->GetFont());
    if (!scaled && m_properties.GetAsString("layout", "left") == "left")
    {
        const PropertyMap& properties = m_choice->GetProperties();
        // The three sources of entries joined into one key; comparing it with the last key avoids
        // measuring the whole list at each notification.
        const wxString entries = properties.GetAsString("value_table", wxString()) + "\n" +
                                 properties.GetAsString("value_table_generate_template", wxString()) + "\n" +
                                 properties.GetAsString("choice_list", wxString());
        if (entries != m_measuredEntries)
        {
            m_measuredEntries = entries;
            const wxFont& changed =
                m_document->IsOnline() ? GetModifiedOnlineFont() : GetModifiedOfflineFont();
            // Takes the larger of both fonts over the entries: with 80 pixels in the normal font
            // and 95 in the changed one, 95 counts. The maximum starts from the earlier result, so
            // a later table with shorter entries does not lower it.
            for (const wxString& text : m_choice->GetEntryTexts())
                for (const wxFont* font : {&GetNormalFont(), &changed})
                    m_widestEntry = std::max(m_widestEntry, m_choice->GetFieldWidthFor(text, *font));
        }
        needed = std::max(needed, m_widestEntry);
    }
    // A scaled row passes no counter, so its best size does not grow; the room comes from the
    // label and number texts, which are therefore fitted again once the column has widened.
    if (ValueItemRows::WidenFieldColumn(*this, m_choice, needed, scaled ? nullptr : &m_choiceWidening) &&
        scaled)
        ValueItemRows::ScaleRowTexts(*this, m_labelText, m_idText, m_labelPointSize, m_textScale);
}

void ControlItemWithChoice::OnValueNotification(wxCommandEvent&)
{
    UpdateFromDocument();
}

void ControlItemWithChoice::OnChoiceCommit(wxCommandEvent&)
{
    if (!m_document || !m_choice)
        return;
    // The box of a refused write runs a loop that may delete the item's window.
    const wxWeakRef<wxWindow> self(this);
    const int result = m_document->SetValue(m_nativeId, m_displayed, GetValue(), true, this, kWriteResultId);
    // 0 means there is nothing to report. The item is tested before the box and again after it,
    // since it may be gone by then. Only result 1 reloads the document's value and so discards the
    // pick.
    if (result != 0 && self)
    {
        ValueItemRows::ShowWriteError(*this, result);
        if (result == 1 && self)
            UpdateFromDocument();
    }
}

void ControlItemWithChoice::OnWriteResult(wxCommandEvent& event)
{
    // Receives the outcome of a write, sent under the id that OnChoiceCommit gave to the document.
    ValueItemRows::ShowWriteResult(*this, event);
}
