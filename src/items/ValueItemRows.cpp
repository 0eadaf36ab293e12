/*
 * Gives value rows their shared behaviour: writing to the document and reporting refusals, showing
 * modified and running states, and fitting texts and columns to the space. The functions keep no
 * state of their own; what lasts lives in the item, its windows and sizers, and the flag or count
 * that a caller passes in. Values are looked up in the document by native id. A function that
 * writes or opens an error box may return after the item's window is gone.
 */
#include "items/ValueItemRows.h"

#include "app/document/InverterDocument.h"
#include "app/ValueColours.h"
#include "app/ValueFonts.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/DataSetBitmapPaths.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/SoftwareErrorTexts.h"
#include "common.wx/gui/widgets/TransparentStaticBitmap.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "device/records/NativeID.h"
#include "items/ControlItem.h"
#include "items/core/ItemGeometry.h"

#include <wx/event.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

#include <algorithm>

namespace ValueItemRows
{
void ShowWriteError(ControlItem& item, int messageCode)
{
    if (InverterDocument* document = item.GetDocument())
        ShowErrorMessage(&item, document->GetErrorText(item.GetNativeID(), messageCode));
}

void ShowWriteErrorOnce(ControlItem& item, int messageCode, bool& boxOpen)
{
    if (boxOpen)
        return;
    // The flag stays set while the box runs its loop, so an error arriving meanwhile is dropped,
    // not queued. It is written again after the box closes, so it has to outlive an item deleted
    // in between.
    boxOpen = true;
    ShowWriteError(item, messageCode);
    boxOpen = false;
}

void ShowWriteResult(ControlItem& item, const wxCommandEvent& reply)
{
    if (reply.GetExtraLong() != 0)
        ShowWriteError(item, static_cast<int>(reply.GetExtraLong()));
}

int WriteManualOverride(ControlItem& item, bool value, int replyId)
{
    InverterDocument* document = item.GetDocument();
    // Here 0 means that there is no error to show, not that something was written.
    if (!document)
        return 0;
    // The control warning the write may ask runs a loop that may delete the item's window.
    const wxWeakRef<wxWindow> alive(&item);
    const int result =
        document->SetValue(item.GetNativeID(), "manual override", wxVariant(value), true, &item, replyId);
    // The reference may dangle by now, so the weak reference is tested before the item is touched;
    // the result is a local and can be returned either way.
    if (result != 0 && alive)
        ShowWriteError(item, result);
    return result;
}

void ShowLayoutError(wxWindow* parent, const wxString& sourceFile, int line)
{
    ShowErrorMessage(parent,
                     qzx::SoftwareErrorTexts::FormatDefaultCase(0, wxGetTranslation(sourceFile), line));
}

void ApplyValueLook(wxWindow* control, const InverterDocument& document, uint32_t nativeId,
                    const wxString& property)
{
    if (!control)
        return;
    if (document.IsPropertyModified(nativeId, property))
    {
        const bool device = document.IsOnline();
        control->SetFont(device ? GetModifiedOnlineFont() : GetModifiedOfflineFont());
        control->SetForegroundColour(device ? GetModifiedOnlineColour() : GetModifiedOfflineColour());
    }
    else
    {
        // Setting the normal look explicitly undoes an earlier modified one, so the function can
        // be called again after each change.
        control->SetFont(GetNormalFont());
        control->SetForegroundColour(GetTextColour());
    }
    control->Refresh();
}

void AddCentredCheckBox(wxSizer* sizer, wxWindow* checkBox, int cellWidth, int flags)
{
    const int width = checkBox->GetBestSize().x;
    int left = 0;
    int right = 0;
    // An odd pixel goes to the right: a cell of 100 and a box of 17 leave 83, split into 41 and
    // 42. A cell no wider than the box gets no spacers.
    if (cellWidth > width)
    {
        left = (cellWidth - width) / 2;
        right = cellWidth - width - left;
    }
    // The spacer is as high as it is wide, so in a wide cell it can set the row's least height.
    if (left > 0)
        sizer->Add(left, left);
    AddControlToSizer(sizer, checkBox, -1, -1, flags);
    if (right > 0)
        sizer->Add(right, right);
}

DataSetPicture ChooseDataSetPicture(const InverterDocument& document, uint32_t nativeId,
                                    const wxString& displayed)
{
    if (NativeIDKind(nativeId) != IDKind::kParameter)
        return {};
    // The second set's picture depends on the displayed property alone; the first set's also needs
    // a document with data sets and a parameter not marked "no_data_set".
    if (displayed == "value_2")
        return {GetDataSet2BitmapPath(), CatalogueTexts::DataSet2Name.GetText()};
    if (displayed == "value" && document.HasDataSets() && !document.GetBool(nativeId, "no_data_set", false))
        return {GetDataSet1BitmapPath(), CatalogueTexts::DataSet1Name.GetText()};
    return {};
}

bool AddDataSetPicture(wxWindow* parent, wxSizer* sizer, const DataSetPicture& picture)
{
    // Testing for the file first matters because wx can log an error when it loads a missing
    // image. On each false return the sizer is still unchanged.
    if (picture.path.empty() || !wxFileName::FileExists(picture.path))
        return false;
    const wxBitmap bitmap(picture.path, wxBITMAP_TYPE_ANY);
    if (!bitmap.IsOk())
        return false;
    auto* window = new qzx::TransparentStaticBitmap(parent, bitmap, "dataset");
    window->SetToolTip(picture.text);
    sizer->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return true;
}

void ShowRunState(wxToggleButton* start, wxToggleButton* stop, bool running, bool writable)
{
    if (start)
    {
        // SetValue sends no toggle event, so showing a state is not taken for a click.
        start->SetValue(running);
        start->Enable(writable && !running);
    }
    if (stop)
    {
        stop->SetValue(!running);
        stop->Enable(writable && running);
    }
}

wxSize RowBestSize(const ControlItem& item, const wxString& label, int controlHeight)
{
    int labelWidth = 0;
    int mHeight = 0;
    item.GetTextExtent(label, &labelWidth, nullptr);
    // The height is measured on "M" and not on the label, so a row with an empty label still gets
    // a full line.
    item.GetTextExtent("M", nullptr, &mHeight);
    return wxSize(labelWidth + item.GetValueTextWidth() + item.GetLabelTextWidth() + 25,
                  std::max(mHeight, controlHeight));
}

void ShowInfoText(ControlItem& item, std::initializer_list<wxWindow*> windows)
{
    InverterDocument* document = item.GetDocument();
    if (!document)
        return;
    const wxString info = document->GetString(item.GetNativeID(), "infotext", wxString());
    for (wxWindow* window : windows)
        if (window)
            window->SetToolTip(info);
}

void ScaleRowTexts(wxWindow& row, wxStaticText* label, wxStaticText* idText, int basePointSize, double scale)
{
    if (!label || basePointSize <= 0)
        return;
    const int least = std::max(1, basePointSize / 2);
    int points = ItemGeometry::ScalePointSize(basePointSize, scale, basePointSize, 0.7);
    // Shrinks by one point per pass. The layout must come before the test, since ShowsWhole reads
    // the room that the layout gave the label. With a base of 9 the least is 4, and the loop ends
    // there even if the label still does not fit.
    for (;; --points)
    {
        for (wxStaticText* text : {label, idText})
            if (text)
            {
                wxFont font = text->GetFont();
                font.SetPointSize(points);
                text->SetFont(font);
            }
        row.Layout();
        if (points <= least || ShowsWhole(*label))
            break;
    }
}

bool WidenFieldColumn(wxWindow& row, wxWindow* field, int needed, int* rowWidening)
{
    wxSizer* sizer = row.GetSizer();
    // GetItem searches only the row's own sizer, so a field inside a nested sizer counts as not
    // found.
    wxSizerItem* column = sizer && field ? sizer->GetItem(field) : nullptr;
    if (!column)
        return false;
    // The field's real width counts too, so a column already stretched past its minimum is not
    // widened needlessly. With a minimum of 60, a field of 75 and 90 needed, the growth is 15.
    const int width = std::max(column->GetMinSize().x, field->GetSize().x);
    if (needed <= width)
        return false;
    column->SetMinSize(needed, column->GetMinSize().y);
    if (rowWidening)
    {
        *rowWidening += needed - width;
        // A row given its least width by its sizer's hints widens it too: else a parent that lays
        // the row out at its least width takes the room from the label.
        if (const wxSize least = row.GetMinSize(); least.x > 0)
            row.SetMinSize(wxSize(least.x + needed - width, least.y));
        // The cached best size has to go before the parent lays out, or the parent could place the
        // row at its old width.
        row.InvalidateBestSize();
        if (wxWindow* parent = row.GetParent())
            parent->Layout();
    }
    row.Layout();
    return true;
}

bool ShowsWhole(const wxStaticText& text)
{
    const wxSize needed = text.GetTextExtent(text.GetLabel());
    const wxSize room = text.GetClientSize();
    return needed.x <= room.x && needed.y <= room.y;
}

int TextControlHeight(wxWindow* parent)
{
    // A real control is made because its height depends on the platform and the font. It is a
    // child of the parent only for the measurement.
    auto* probe = new wxTextCtrl(parent, wxID_ANY, wxString());
    const int height = probe->GetSize().y;
    probe->Destroy();
    return height;
}
} // namespace ValueItemRows
