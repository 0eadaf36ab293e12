/*
 * Requests a list of native ids from the drive, one value at a time. ReadAll and ReadDeviceInfo
 * differ only in the list: each takes it from an installed source or, without one, from the
 * document, and puts the leading id in front. Run then disconnects the document, shows the dialog
 * modally and, after a complete read, queues a closing event for the document. The installed
 * sources are shared by all dialogs of the program, so a change applies to every later read.
 */
#include "params/ReadParametersDialog.h"

#include "app/document/DisconnectGuard.h"
#include "app/document/InverterDocument.h"
#include "device/commands/DeviceCommands.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/records/NativeIDList.h"
#include "params/core/TransferTexts.h"

#include <utility>

namespace
{
// The document's own lists (in state 5 without the ids it holds).
std::vector<NativeID> DefaultParameterReadList(InverterDocument& document)
{
    return document.GetParameterIdsToRead();
}

std::vector<NativeID> DefaultDeviceInfoReadList(InverterDocument& document)
{
    return document.GetDeviceInfoIdsToRead();
}

// The source is created empty on first use. An empty function means that the document's own list
// is read.
ReadParametersDialog::ReadListSource& ParameterReadList()
{
    static ReadParametersDialog::ReadListSource source;
    return source;
}

ReadParametersDialog::ReadListSource& DeviceInfoReadList()
{
    static ReadParametersDialog::ReadListSource source;
    return source;
}

// The leading id (not again in state 5 when the document holds it), then the document's list.
std::vector<NativeID> WithLeadingId(InverterDocument& document, const std::vector<NativeID>& list)
{
    std::vector<NativeID> ids;
    ids.reserve(list.size() + 1);
    // A list of 3 ids becomes 4 with the leading id at index 0. It stays at 3 only when the
    // document is reconnecting and already holds that object; either condition alone is not
    // enough.
    if (document.GetState() != InverterDocument::kStateReconnecting ||
        !document.HasObject(ReadParametersDialog::kLeadingID))
        ids.push_back(ReadParametersDialog::kLeadingID);
    ids.insert(ids.end(), list.begin(), list.end());
    return ids;
}
} // namespace

// Returns the source that was installed before, so a caller can put it back later. Installing an
// empty function restores the document's own list.
ReadParametersDialog::ReadListSource ReadParametersDialog::InstallParameterReadList(ReadListSource source)
{
    return std::exchange(ParameterReadList(), std::move(source));
}

ReadParametersDialog::ReadListSource ReadParametersDialog::InstallDeviceInfoReadList(ReadListSource source)
{
    return std::exchange(DeviceInfoReadList(), std::move(source));
}

// The document must not be null, since GetParameters and IsKnownID dereference it without a test.
// ReadAll and ReadDeviceInfo return before they get here without one.
ReadParametersDialog::ReadParametersDialog(wxWindow* parent, const wxString& port, InverterDocument* document)
    : AccessParametersDialog(parent, port, TransferKind::kReadParameters), m_document(document)
{
    SetForwardTarget(document);
    Bind(drevanEVT_VALUE, &ReadParametersDialog::OnValue, this);
}

int ReadParametersDialog::ReadAll(wxWindow* parent, InverterDocument* document)
{
    if (!document)
        return wxID_ABORT;
    const ReadListSource& source = ParameterReadList();
    return Run(parent, document,
               WithLeadingId(*document, source ? source(*document) : DefaultParameterReadList(*document)));
}

int ReadParametersDialog::ReadDeviceInfo(wxWindow* parent, InverterDocument* document)
{
    if (!document)
        return wxID_ABORT;
    const ReadListSource& source = DeviceInfoReadList();
    return Run(parent, document,
               WithLeadingId(*document, source ? source(*document) : DefaultDeviceInfoReadList(*document)));
}

// The id list, link state and drive binding must be set before ShowModal, and the first two are
// taken while the document still has its link.
int ReadParametersDialog::Run(wxWindow* parent, InverterDocument* document, const std::vector<NativeID>& list)
{
    ReadParametersDialog dialog(parent, document->GetPort(), document);
    dialog.GetIds() = list;
    dialog.SetLinkWasUp(document->WasConnectedOnPort());
    dialog.SetDriveBinding(document->GetDriveBinding());
    DisconnectGuard guard(document);
    const int result = dialog.ShowModal();
    if (result == wxID_OK)
    {
        // Handled by the document once the guard has given its link back.
        DrevanValueWxEvent allRead;
        allRead.GetValue().nativeId = kAllReadID;
        allRead.GetValue().result = Result::kOk;
        // AddPendingEvent queues a copy and returns at once, so the local event may go out of
        // scope here.
        document->AddPendingEvent(allRead);
    }
    guard.Release();
    return result;
}

const qzx::ParameterObjectVector& ReadParametersDialog::GetParameters() const
{
    return m_document->GetParameters();
}

// Sends one request and leaves the index where it is. With 4 ids, the indexes 0 to 3 each send a
// request and index 4 gives kDone; an empty list gives kDone at once.
SendResult ReadParametersDialog::SendNext()
{
    TransferReplyStep& step = GetStep();
    if (step.GetIndex() >= step.GetIds().size())
        return SendResult::kDone;
    UpdateProgress();
    return RequestValue(GetThread(), step.GetIds()[step.GetIndex()]) ? SendResult::kSent
                                                                     : SendResult::kNotQueued;
}

wxString ReadParametersDialog::GetTransferTitle() const
{
    return TransferTexts::ReadingParameters.GetText();
}

bool ReadParametersDialog::IsKnownID(NativeID id) const
{
    return m_document->HasObject(id);
}
