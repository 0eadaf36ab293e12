// Cell editing of the parameter grid: the gateway of its popup editors, the write of a confirmed
// value and the receipt of a refused one.
#include "params/ParameterGrid.h"

#include "app/document/InverterDocument.h"
#include "app/ValueColours.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/controls/GridGateway.h"
#include "device/events/ChangeParameterReceiptEvent.h"
#include "device/records/DeviceNumbers.h"
#include "params/ParameterGridDocumentAccess.h"
#include "params/core/ParameterValueCheck.h"

#include <wx/weakref.h>

#include <cmath>

namespace
{
// Hands the editors the grid's cell properties and gives confirmed values back to the grid.
class ParameterGridGateway : public qzx::GridGateway
{
public:
    // The gateway has no members, so a new object is a full copy.
    GridGateway* Clone() const override { return new ParameterGridGateway; }

    bool GetCellProperties(int row, int column, wxGrid* grid, PropertyMap& properties, int) override
    {
        auto* parameterGrid = dynamic_cast<ParameterGrid*>(grid);
        return parameterGrid && parameterGrid->GetCellProperties(row, column, properties);
    }

    bool SetCellValue(int row, int column, wxGrid* grid, const wxVariant& value) override
    {
        auto* parameterGrid = dynamic_cast<ParameterGrid*>(grid);
        return parameterGrid && parameterGrid->ApplyCellValue(row, column, value);
    }
};

// One instance can serve all grids, because each call names the grid it is meant for. The casts
// above return false for a grid of another class.
ParameterGridGateway s_gateway;

// Queues the refusal instead of showing it at once, so OnReceipt opens its box after the current
// call has returned. QueueEvent takes ownership of the event.
void PostReceipt(wxEvtHandler* grid, int code, uint32_t nativeId, const wxString& key)
{
    grid->QueueEvent(new ChangeParameterReceiptEvent(code, nativeId, key));
}
} // namespace

qzx::GridGateway& ParameterGrid::Gateway()
{
    return s_gateway;
}

// Returns false only without a valid cell or a document. A refused value still returns true,
// because the user learns of it through the queued receipt.
bool ParameterGrid::ApplyCellValue(int row, int col, const wxVariant& value)
{
    if (!IsValidCell(row, col) || !m_document)
        return false;
    const uint32_t id = m_ids[row];
    const wxString key = m_columns[col].key;
    const bool send = m_mode != ModeParAdmin && m_mode != ModeMMIAdmin;
    wxVariant written = value;
    // An ipv4 parameter is edited as address text but stored as a number, so it is converted
    // before the write.
    if (ParameterGridCatalogue::IsUnitKey(key) && m_document->GetString(id, "unit", wxString()) == "ipv4")
    {
        const double address = ParseIPv4(value.MakeString());
        // NaN is the parser's sign for text that is no address; nothing is written then and the
        // receipt carries code 1.
        if (std::isnan(address))
        {
            PostReceipt(this, 1, id, key);
            return true;
        }
        written = address;
    }
    // The grid is the reply window, with ID_REQUEST_ANSWER as the event id. A nonzero result is an
    // immediate refusal and is reported by the same kind of receipt as a bad address.
    const int result =
        ParameterGridDocumentAccess::SetValue(*m_document, id, key, written, send, this, ID_REQUEST_ANSWER);
    if (result != 0)
        PostReceipt(this, result, id, key);
    return true;
}

// Null and anything that does not convert to a number are invalid before the parameter's
// properties are consulted.
bool ParameterGrid::IsValueValid(const wxVariant& value, uint32_t nativeId) const
{
    if (!m_document || value.IsNull())
        return false;
    double number = 0;
    if (!value.Convert(&number))
        return false;
    return IsParameterValueValid(number,
                                 m_document->GetParameters().GetProperties(static_cast<int32_t>(nativeId)));
}

// Shows a refusal and marks the cell meanwhile. Code 0 is success and needs no message. The
// receipt names the cell by native id and column key, so it is still found if its row has moved.
void ParameterGrid::OnReceipt(ChangeParameterReceiptEvent& event)
{
    const ChangeParameterReceipt& receipt = event.GetReceipt();
    if (!m_document || receipt.code == 0)
        return;
    const uint32_t id = static_cast<uint32_t>(receipt.nativeId);
    const int row = FindRow(id);
    const int col = FindColumn(receipt.text);
    const bool cell = row >= 0 && col >= 0;
    // With the row or column no longer displayed, the message appears without a highlight.
    // Otherwise both Update calls paint the mark at once, before the box opens.
    if (cell)
    {
        m_highlightRow = row;
        m_highlightCol = col;
        UpdateRow(id);
        Update();
        GetGridWindow()->Update();
    }
    // The box runs a loop that may delete the grid's window (one closed before the receipt came).
    const wxWeakRef<ParameterGrid> self(this);
    ShowErrorMessage(this, m_document->GetErrorText(id, receipt.code));
    // The weak reference turns null when the grid is destroyed, so it has to be tested before any
    // member is touched again.
    if (cell && self)
    {
        // The highlight is cleared before UpdateRow, so that the row is drawn again without it.
        m_highlightRow = m_highlightCol = -1;
        UpdateRow(id);
        if (!m_ids.empty() && m_ids.back() == id)
            GetGridWindow()->Refresh();
    }
}
