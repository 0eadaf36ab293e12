/*
 * Sends parameter and MMI records to the drive, one for each call of SendNext, building each
 * record from the source vector just before it is sent. Run wraps this for a document's write
 * request: it fills the dialog from the request, shows it modally and puts the finished ids back.
 * The source vector is held by reference and must outlive the dialog.
 */
#include "params/WriteParametersDialog.h"

#include "app/document/WriteDialogRequest.h"
#include "device/commands/DeviceCommands.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/records/ParameterRecord.h"
#include "device/records/ParameterRecordProperties.h"
#include "params/core/TransferTexts.h"

#include <algorithm>

WriteParametersDialog::WriteParametersDialog(const wxString& port, wxWindow* parent,
                                             const DrevanParameterObjectVector& source, uint8_t selector,
                                             int32_t mode)
    : AccessParametersDialog(parent, port, TransferKind::kWriteParameters), m_source(source),
      m_selector(selector), m_mode(mode)
{
    Bind(drevanEVT_PARAMETER_SET, &WriteParametersDialog::OnParameterSet, this);
}

// The request's parameters must not be null. The access level is clamped before the cast, because
// a plain cast would wrap: 300 becomes 255 rather than 44, and -1 becomes 0 rather than 255.
int WriteParametersDialog::Run(WriteDialogRequest& request)
{
    WriteParametersDialog dialog(request.port, request.parent, *request.parameters,
                                 static_cast<uint8_t>(std::clamp(request.accessLevel, 0, 255)),
                                 request.writeMode);
    dialog.GetIds() = request.ids;
    dialog.SetForwardTarget(request.forwardTarget);
    dialog.SetDriveBinding(request.driveBinding);
    const int result = dialog.ShowModal();
    // Done whatever the result, so after a cancelled run the request lists what was written up to
    // then. A caller that still needs the full list must keep its own copy.
    request.ids = dialog.GetDoneIds();
    return result;
}

const qzx::ParameterObjectVector& WriteParametersDialog::GetParameters() const
{
    return m_source;
}

SendResult WriteParametersDialog::SendNext()
{
    TransferReplyStep& step = GetStep();
    const std::vector<NativeID>& ids = step.GetIds();
    // Skipping here leaves only two kinds of id, which is why the else branch below can take its
    // id for an MMI item.
    while (step.GetIndex() < ids.size() && !IsParameterOrMMIID(ids[step.GetIndex()]))
        step.SetIndex(step.GetIndex() + 1);
    UpdateProgress();
    if (step.GetIndex() >= ids.size())
        return SendResult::kDone;
    const NativeID id = ids[step.GetIndex()];
    bool queued = false;
    if (NativeIDKind(id) == IDKind::kParameter)
    {
        ParameterRecord record;
        // On a failed build nothing is sent and the index stays on this id.
        if (!BuildParameterRecord(record, m_source, id))
            return SendResult::kNoRecord;
        queued = SendSetParameterCommand(GetThread(), record, m_selector, m_mode);
    }
    else
    {
        MMIRecord record;
        if (!BuildMMIRecord(record, m_source, id))
            return SendResult::kNoRecord;
        queued = SendSetMMIDataCommand(GetThread(), record, m_mode);
    }
    return queued ? SendResult::kSent : SendResult::kNotQueued;
}

wxString WriteParametersDialog::GetTransferTitle() const
{
    return TransferTexts::WritingParameters.GetText();
}
