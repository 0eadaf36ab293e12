/*
 * Sends the labels of a parameter-object vector to the drive as names, one command for each call
 * of SendNext. The search for the next item with a label happens inside SendNext, which moves the
 * shared step index past ids it cannot use. The vector is held by reference and must outlive the
 * dialog.
 */
#include "params/WriteLanguageTextDialog.h"

#include "device/commands/DeviceCommands.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "params/core/TransferTexts.h"

WriteLanguageTextDialog::WriteLanguageTextDialog(const wxString& port, wxWindow* parent,
                                                 const DrevanParameterObjectVector& source)
    : AccessParametersDialog(parent, port, TransferKind::kWriteLanguageText), m_source(source)
{
    Bind(drevanEVT_PARAMETER_SET, &WriteLanguageTextDialog::OnParameterSet, this);
}

const qzx::ParameterObjectVector& WriteLanguageTextDialog::GetParameters() const
{
    return m_source;
}

SendResult WriteLanguageTextDialog::SendNext()
{
    TransferReplyStep& step = GetStep();
    const std::vector<NativeID>& ids = step.GetIds();
    // Ids of other kinds, and items without a text, are passed over.
    wxString label;
    // The loop stops on the first usable id with its text still in label, which the command below
    // sends. If it runs off the end, the index equals the number of ids.
    while (step.GetIndex() < ids.size())
    {
        const NativeID id = ids[step.GetIndex()];
        if (IsParameterOrMMIID(id))
        {
            label = m_source.GetString(static_cast<int32_t>(id), wxS("label"), wxString());
            if (!label.empty())
                break;
        }
        step.SetIndex(step.GetIndex() + 1);
    }
    // Called after the skipping, so that passed-over items count as progress too.
    UpdateProgress();
    if (step.GetIndex() >= ids.size())
        return SendResult::kDone;
    return SendSetNameCommand(GetThread(), ids[step.GetIndex()], label) ? SendResult::kSent
                                                                        : SendResult::kNotQueued;
}

wxString WriteLanguageTextDialog::GetTransferTitle() const
{
    return TransferTexts::WritingLanguageTexts.GetText();
}
