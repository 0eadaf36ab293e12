/*
 * Walks the drive's MMI table by index instead of by a list of known ids. ReadAll takes the
 * connection details from the document, disconnects it and runs the dialog modally. SendNext turns
 * the current index into a native id and requests that value, and the values read go to the
 * document as the forward target. The number of MMI objects the document already holds serves only
 * as the expected count, not as the end of the run.
 */
#include "params/ReadMMIDataDialog.h"

#include "app/document/DisconnectGuard.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "device/commands/DeviceCommands.h"
#include "device/events/DrevanValueWxEvent.h"
#include "params/core/TransferTexts.h"

#include <algorithm>

namespace
{
// 250 items make the full gauge.
constexpr double kProgressPerItem = 0.4;

size_t CountMMIObjects(const qzx::ParameterObjectVector& objects)
{
    size_t count = 0;
    for (size_t i = 0; i < objects.GetCount(); ++i)
        if (NativeIDKind(static_cast<NativeID>(objects.GetIdAt(i))) == IDKind::kMMI)
            ++count;
    return count;
}
} // namespace

ReadMMIDataDialog::ReadMMIDataDialog(wxWindow* parent, InverterDocument* document, const wxString& port)
    : AccessParametersDialog(parent, port, TransferKind::kReadMMIData), m_document(document)
{
    // One entry, so that the run starts; the current index is the MMI index.
    GetIds().assign(1, MMIIndexToNativeID(0));
    if (document)
        GetStep().SetExpectedCount(CountMMIObjects(document->GetParameters()));
    SetForwardTarget(document);
    Bind(drevanEVT_VALUE, &ReadMMIDataDialog::OnValue, this);
}

// The port, the link state and the drive binding are read before the guard is created, so they
// describe the document as it was before it was disconnected.
int ReadMMIDataDialog::ReadAll(wxWindow* parent, InverterDocument* document)
{
    if (!document)
        return wxID_ABORT;
    ReadMMIDataDialog dialog(parent, document, document->GetPort());
    dialog.SetLinkWasUp(document->WasConnectedOnPort());
    dialog.SetDriveBinding(document->GetDriveBinding());
    DisconnectGuard guard(document);
    const int result = dialog.ShowModal();
    guard.Release();
    return result;
}

// The result is a reference, so the empty vector is static and outlives the call.
const qzx::ParameterObjectVector& ReadMMIDataDialog::GetParameters() const
{
    // MMI items are named by their index only.
    static const qzx::ParameterObjectVector kNone;
    return kNone;
}

SendResult ReadMMIDataDialog::SendNext()
{
    const uint32_t index = GetStep().GetIndex();
    // A table without an end mark ends after its last index.
    if (index >= kRecordIndexLimit)
        return SendResult::kDone;
    // Index 30 shows 12 percent. Index 300 would give 120 and is held at 100, as the table may be
    // longer than the gauge assumes.
    SetProgress(static_cast<int>(std::min(100.0, index * kProgressPerItem)));
    return RequestValue(GetThread(), MMIIndexToNativeID(index)) ? SendResult::kSent : SendResult::kNotQueued;
}

wxString ReadMMIDataDialog::GetTransferTitle() const
{
    return TransferTexts::ReadingMMIData.GetText();
}
