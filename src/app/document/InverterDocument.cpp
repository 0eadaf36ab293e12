/*
 * Ties a document to the communication thread of its drive and holds the values read. Connect
 * creates and starts the thread; its answers come back as queued events, and OnConnectInfo moves
 * m_state on, starts the read of all values or turns the document into an offline copy. Windows
 * register as listeners and hear of changes through posted command events. The objects in
 * m_parameters feed the getters, the access checks and the texts. A thread ends through
 * DestroyComThread, which deletes it or, when it does not stop in time, abandons it.
 */
#include "app/document/InverterDocument.h"

#include "app/PostCommands.h"
#include "app/docview/CloseQuestion.h"
#include "app/docview/SaveDialogTexts.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/MessageCodes.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common/ScopeRawData.h"
#include "device/DeviceServices.h"
#include "device/commands/DeviceCommands.h"
#include "device/commands/DrevanComThread.h"
#include "device/definitions/DefinitionTexts.h"
#include "device/events/DrevanConnectInfoWxEvent.h"
#include "device/events/DrevanEventTypes.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/events/DrevanResultWxEvent.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/events/DrevanScopeEventNotifier.h"
#include "device/events/OszilliscopeEventNotifier.h"
#include "device/params/ObjectReportTexts.h"
#include "device/params/ParameterObjectQueries.h"
#include "device/protocol/ProtocolSession.h"
#include "device/protocol/ReportConnectError.h"
#include "device/records/DeviceValueProperties.h"
#include "device/records/FirmwareVersion.h"
#include "device/records/NativeID.h"
#include "device/records/ParameterRecordProperties.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/tokenzr.h>
#include <wx/arrstr.h>
#include <wx/window.h>

#include <algorithm>
#include <unordered_set>

namespace
{
qzx::ResText NoThreadTitle("Document", "NoThread.title", "Error");
qzx::ResText NoThreadMessage("Document", "NoThread.msg", "Unable to start communication thread");
qzx::ResText LanguageTextMissing("Document", "LanguageTextMissing", "Text missing in language '$1'!");
qzx::ResText OfflineCopyName("Document", "OfflineCopyName", "$1 (firmware $2, device type index $3)");
qzx::ResText OfflineCopyModuleName("Document", "OfflineCopyModuleName",
                                   "$1 (firmware $2, device type index $3, $4)");
qzx::ResText OfflineCopyFileName("Document", "OfflineCopyFileName", "$1 copy");
qzx::ResText OtherDriveNamed("Document", "OtherDrive", "Another drive answers on port '$1': $2.");
qzx::ResText OtherDriveUnnamed("Document", "OtherDriveUnnamed", "Another drive answers on port '$1'.");
qzx::ResText
    OfflineCopyNotice("Document", "OfflineCopyNotice",
                      "This window keeps the values of $1 as an offline copy, which reaches no "
                      "drive; the other drive opens in a window of its own. To write the copy into a "
                      "drive, close that window and choose Write values.");
qzx::ResText ModuleWithheld("Document", "ModuleWithheld",
                            "The drive withholds its fieldbus module: the rest of its identity tells it "
                            "from another drive.");
qzx::ResText IdentityTextWithheld("Document", "IdentityTextWithheld",
                                  "The drive withholds its identity text (MMI data 31): the rest of its "
                                  "identity tells it from another drive.");
qzx::ResText BothWithheld("Document", "ModuleAndIdentityTextWithheld",
                          "The drive withholds its fieldbus module and its identity text (MMI data 31): "
                          "the rest of its identity tells it from another drive.");

const wxString kSerialPrefix = "serial://";
const wxString kSimulatorPortName = "Simulator";
constexpr uint32_t kNoThreadStyle = 0x10001; // warning icon, OK

constexpr uint32_t kKindParameter = 2;
constexpr uint32_t kKindActualValue = 6;
constexpr uint32_t kKindManualControl = 13;
constexpr uint32_t kKindMMI = 14;
constexpr uint32_t kKindNeverRequested = 17;
constexpr int32_t kErrorStateId = 0xB0000;
constexpr int32_t kDeviceInfoId = 0x40001;
// The level of an object that names none: readable from level 0 on, but writable from 10 on
// (kDefaultWriteLevel).
constexpr int32_t kDefaultReadLevel = 0;
constexpr int32_t kHighestCheckedReadLevel = 3;
// MMI object 41: kind 14 (0xE), index 0x29. The language check passes over it.
constexpr uint32_t kUncheckedTextId = 0xE0029;
constexpr uint32_t kLanguageCheckStyle = 0x20003; // error icon, OK and Cancel
constexpr int32_t kDefaultWriteLevel = 10;
const wxString kReadLevelKey = wxS("pwl_rd");
const wxString kWriteLevelKey = wxS("pwl_wr");

wxString Replace(wxString text, const wxString& placeholder, const wxString& value)
{
    text.Replace(placeholder, value);
    return text;
}
} // namespace

// The signatures that the casts in the event table check the handlers against.
typedef void (wxEvtHandler::*ConnectInfoFunction)(DrevanConnectInfoWxEvent&);
typedef void (wxEvtHandler::*ScopeNotifyFunction)(wxThreadEvent&);
typedef void (wxEvtHandler::*ValueFunction)(DrevanValueWxEvent&);
typedef void (wxEvtHandler::*ParameterSetFunction)(DrevanParameterSetWxEvent&);
typedef void (wxEvtHandler::*SetpointReplyFunction)(DrevanSendSetpointReplyWxEvent&);
typedef void (wxEvtHandler::*RemoteOnOffReplyFunction)(DrevanSendRemoteOnOffReplyWxEvent&);

wxIMPLEMENT_DYNAMIC_CLASS(InverterDocument, qzx::Document);

// clang-format off
wxBEGIN_EVENT_TABLE(InverterDocument, qzx::Document)
    wx__DECLARE_EVT1(drevanEVT_CONNECT_INFO, wxID_ANY,
                     wxEVENT_HANDLER_CAST(ConnectInfoFunction, InverterDocument::OnConnectInfo))
    wx__DECLARE_EVT1(drevanEVT_VALUE, wxID_ANY, wxEVENT_HANDLER_CAST(ValueFunction, InverterDocument::OnValue))
    wx__DECLARE_EVT1(drevanEVT_PARAMETER_SET, wxID_ANY,
                     wxEVENT_HANDLER_CAST(ParameterSetFunction, InverterDocument::OnParameterSet))
    wx__DECLARE_EVT1(drevanEVT_SEND_SETPOINT_REPLY, wxID_ANY,
                     wxEVENT_HANDLER_CAST(SetpointReplyFunction, InverterDocument::OnSendSetpointReply))
    wx__DECLARE_EVT1(drevanEVT_SEND_REMOTE_ONOFF_REPLY, wxID_ANY,
                     wxEVENT_HANDLER_CAST(RemoteOnOffReplyFunction, InverterDocument::OnSendRemoteOnOffReply))
    EVT_TIMER(InverterDocument::ID_CONNECT_TIMER, InverterDocument::OnConnectTimer)
    wx__DECLARE_EVT1(drevanEVT_SCOPE_NOTIFY, InverterDocument::ID_SCOPE_STARTED,
                     wxEVENT_HANDLER_CAST(ScopeNotifyFunction, InverterDocument::OnScopeStarted))
    wx__DECLARE_EVT1(drevanEVT_SCOPE_NOTIFY, InverterDocument::ID_SCOPE_STOPPED,
                     wxEVENT_HANDLER_CAST(ScopeNotifyFunction, InverterDocument::OnScopeStopped))
    wx__DECLARE_EVT1(drevanEVT_SCOPE_NOTIFY, InverterDocument::ID_SCOPE_ERROR,
                     wxEVENT_HANDLER_CAST(ScopeNotifyFunction, InverterDocument::OnScopeError))
    wx__DECLARE_EVT1(drevanEVT_SCOPE_NOTIFY, InverterDocument::ID_SCOPE_DATA,
                     wxEVENT_HANDLER_CAST(ScopeNotifyFunction, InverterDocument::OnScopeData))
wxEND_EVENT_TABLE()
// clang-format on

InverterDocument::InverterDocument() : m_connectTimer(this, ID_CONNECT_TIMER) {}

InverterDocument::~InverterDocument()
{
    // The order matters: Connect gives the thread plain pointers to the scope data and the
    // notifier, so the thread has to go before they are released.
    m_connectTimer.Stop();
    if (m_comThread)
        DestroyComThread(kStopCountOnDestroy);
    m_scopeDisplayData.reset();
    m_scopeRawData.reset();
    m_scopeNotifier.reset();
    m_formulas.clear();
}

// This class writes no file itself; a save can succeed through an override alone.
bool InverterDocument::OnSaveDocument(const wxString&)
{
    return false;
}

bool InverterDocument::OnOpenDocument(const wxString&)
{
    return false;
}

bool InverterDocument::OnNewDocument()
{
    // A new document has no drive to wait for and is ready at once. RequestValue and the question
    // in OnSaveModified depend on that state.
    ChooseSchematicFile();
    m_state = kStateReady;
    UpdateAllViews();
    return true;
}

bool InverterDocument::OnSaveModified()
{
    // While the document is not ready, it closes without a question, even when modified.
    if (m_state != kStateReady)
        return true;
    if (!IsModified())
    {
        MarkSaved();
        return true;
    }
    const wxString name = wxFileName(GetFilename()).GetFullName();
    const wxString message =
        name.empty() ? SaveDialogTexts::QuestionNew.GetText() : SaveDialogTexts::Question.Format1(name);
    // Save runs from inside the question. Only Stay keeps the document open; after another answer
    // it is marked as saved and the close goes on.
    if (AskCloseQuestion(GetDocumentWindow(), message, SaveDialogTexts::SaveAnd, m_closeForced,
                         [this] { return Save(); }) == CloseAnswer::Stay)
        return false;
    MarkSaved();
    return true;
}

wxString InverterDocument::GetUserReadableName() const
{
    // The port comes before the file name: port "COM3" with the file "pump.par" gives
    // "COM3|pump.par". With one of them missing the other stands alone, and with neither the text
    // for a new file is used.
    const wxString name = wxFileName(GetFilename()).GetFullName();
    if (!m_port.empty())
        return name.empty() ? m_port : m_port + "|" + name;
    return name.empty() ? CatalogueTexts::NewFile.GetText() : name;
}

wxWindow* InverterDocument::GetDocumentWindow() const
{
    wxView* view = GetFirstView();
    return view ? view->GetFrame() : nullptr;
}

// Prefers the frame of the manager's current view, which may belong to another document, so that a
// message appears over the window in use. This document's own window is the fallback.
wxWindow* InverterDocument::GetMessageParent() const
{
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        if (wxView* view = manager->GetCurrentView())
            if (wxWindow* frame = view->GetFrame())
                return frame;
    return GetDocumentWindow();
}

int InverterDocument::GetDocumentAccessLevel() const
{
    return DeviceServices::Get().GetAccessLevel();
}

void InverterDocument::UpdateSaveEnabled()
{
    // The result is stored in two flags, so this has to run again when the access level changes.
    const bool allowed = GetDocumentAccessLevel() <= DeviceServices::Get().GetAccessLevel();
    m_saveEnabled = allowed;
    m_saveAsEnabled = allowed;
}

int InverterDocument::GetAccessLevel() const
{
    // The lower of the two levels counts: a document can narrow the user's rights but not widen
    // them.
    return std::min(DeviceServices::Get().GetAccessLevel(), GetDocumentAccessLevel());
}

bool InverterDocument::CreateComThread()
{
    // False without a message when a thread exists already; the message below is for a thread that
    // could not be created.
    if (m_comThread)
        return false;
    // The choice rests on m_port, which therefore has to be set before the call.
    m_comThread = IsSimulator() ? CreateSimulatorComThread() : ::CreateComThread();
    if (m_comThread)
    {
        // Handed over before StartComThread runs the thread, so that its first session already
        // knows which drive the document belongs to.
        m_comThread->SetDriveBinding(m_driveBinding);
        return true;
    }
    ShowMessageDialog(GetDocumentWindow(), NoThreadMessage.GetText(), NoThreadTitle.GetText(),
                      kNoThreadStyle);
    return false;
}

bool InverterDocument::StartComThread()
{
    if (!m_comThread || m_comThread->IsRunning())
        return false;
    // Set before the start, so that the thread's first events have a receiver.
    m_comThread->SetEventTarget(this);
    return m_comThread->Start() == wxTHREAD_NO_ERROR;
}

bool InverterDocument::StopComThread(int count)
{
    if (!m_comThread)
        return true;
    // Asks the thread to end and waits for a time bounded by count. On false it may still be
    // running, and m_comThread keeps pointing to it in both cases; DestroyComThread takes the next
    // step.
    m_comThread->RequestStop();
    const bool stopped = m_comThread->WaitUntilStopped(static_cast<unsigned>(count), 50);
    // Without a running thread nobody watches the drive, so the values of a ready document count
    // as unconfirmed until OnConnectInfo reports success.
    if (m_state == kStateReady)
        m_driveUnconfirmed = true;
    UpdateAllViews();
    NotifyDriveState();
    return stopped;
}

bool InverterDocument::DestroyComThread(int count)
{
    const bool stopped = StopComThread(count);
    // Taken out of the member before it is deleted or abandoned, so that nothing reaches the old
    // thread through the document any more. StopComThread has to come first, since it works on the
    // member.
    DrevanComThread* thread = std::exchange(m_comThread, nullptr);
    if (!thread)
        return stopped;
    if (stopped)
        delete thread;
    else
        thread->Abandon(); // forgets this document; deletes itself when its loop ends
    return stopped;
}

// True means that the connect command was accepted, not that a drive answered. The outcome arrives
// in OnConnectInfo, or in OnConnectTimer when no answer comes in time.
bool InverterDocument::ConnectToDevice()
{
    if (!SendConnectCommand(m_comThread, kConnectBaud, m_port, nullptr))
        return false;
    m_connectTimer.StartOnce(kConnectTimeoutMs);
    return true;
}

bool InverterDocument::OpenDevice(const wxString& path)
{
    wxString port;
    if (!path.StartsWith(kSerialPrefix, &port))
        return false;
    m_port = port;
    SetTitle(m_port);
    // A document opened from a port has no file yet; the empty name leaves the port alone in the
    // title.
    SetFilename(wxString(), true);
    m_state = kStateOpening;
    UpdateAllViews();
    if (!Connect())
        return false;
    // The thread's answer is a queued event, handled after this function has returned, so
    // OnConnectInfo finds this state in place.
    m_state = kStateConnecting;
    return true;
}

bool InverterDocument::Reconnect(const wxString& port)
{
    if (IsConnected())
        return false;
    // An empty argument means the port used before; without either there is nothing to connect to.
    if (!port.empty())
        m_port = port;
    if (m_port.empty())
        return false;
    if (!Connect())
    {
        // A connection that cannot even be started drops the port, so the document is left as one
        // without a device.
        CloseDevice();
        return false;
    }
    RenotifyFileName();
    UpdateAllViews();
    // StartReadAll tells from this state that the document already held values before the read.
    m_state = kStateReconnecting;
    UpdateAllViews();
    return true;
}

void InverterDocument::CloseDevice()
{
    if (m_comThread)
        DestroyComThread(kStopCount);
    m_port.clear();
    m_connectedPort.clear();
    RenotifyFileName();
    UpdateAllViews();
}

bool InverterDocument::Connect()
{
    // An offline copy refuses to connect, so its values reach no drive. An existing thread also
    // ends the call here, since CreateComThread does not replace one.
    if (m_offlineCopy || !CreateComThread())
        return false;
    if (!StartComThread())
    {
        DestroyComThread(kStopCount);
        return false;
    }
    // Given anew at each connect, because each connect works with a new thread. Both parts have to
    // exist; with one of them missing the thread gets neither.
    if (m_scopeRawData && m_scopeNotifier)
    {
        m_comThread->SetScopeSink(m_scopeRawData.get());
        m_comThread->SetScopeNotifier(m_scopeNotifier.get());
    }
    return ConnectToDevice();
}

void InverterDocument::Disconnect()
{
    // The scope is stopped while the thread is still there. The port is kept, unlike in
    // CloseDevice, so that Connect can be called again later, as DisconnectGuard does.
    StopScope();
    DestroyComThread(kStopCount);
}

bool InverterDocument::AbortConnect()
{
    if (m_state == kStateReady)
        return false;
    // Stopped but not destroyed: m_comThread stays set, and CreateComThread refuses until
    // DestroyComThread has run.
    StopComThread(kStopCount);
    m_state = kStateDisconnected;
    // Values of a broken-off connection are no changes of the user.
    Modify(false);
    UpdateAllViews();
    return true;
}

bool InverterDocument::IsConnected() const
{
    return m_comThread && m_comThread->IsRunning() && m_comThread->IsConnected();
}

bool InverterDocument::Reboot()
{
    return m_comThread != nullptr && SendRebootCommand(m_comThread);
}

bool InverterDocument::AcknowledgeError(wxEvtHandler* replyWindow)
{
    // Without a reply window the document itself receives the reply.
    return m_comThread != nullptr && SendErrorAckCommand(m_comThread, replyWindow ? replyWindow : this);
}

bool InverterDocument::StartSelfCommissioning(wxEvtHandler* replyWindow)
{
    return m_comThread != nullptr && SendStartSelfComCommand(m_comThread, replyWindow ? replyWindow : this);
}

bool InverterDocument::IsSimulator() const
{
    return m_port == kSimulatorPortName;
}

// Compares the view's name, not its class, and returns the first match or null.
wxView* InverterDocument::FindView(const wxString& typeName) const
{
    const wxList views = GetViews();
    for (wxList::compatibility_iterator node = views.GetFirst(); node; node = node->GetNext())
    {
        auto* view = static_cast<wxView*>(node->GetData());
        if (view->GetViewName() == typeName)
            return view;
    }
    return nullptr;
}

bool InverterDocument::HasParameters() const
{
    return HasObjectOfKind(m_parameters, kKindParameter);
}

bool InverterDocument::HasActualValues() const
{
    return HasObjectOfKind(m_parameters, kKindActualValue);
}

bool InverterDocument::HasErrorState() const
{
    return m_parameters.HasObject(kErrorStateId);
}

bool InverterDocument::HasDeviceInfo() const
{
    return m_parameters.HasObject(kDeviceInfoId);
}

bool InverterDocument::CanShowOscilloscope() const
{
    // Recorded scope data can still be looked at when the drive is gone.
    return IsOnline() || m_scopeDisplayData != nullptr;
}

bool InverterDocument::CanConnect() const
{
    return ProtocolSession::CanCreateRealSession();
}

bool InverterDocument::CanRead(uint32_t nativeId) const
{
    return DeviceServices::Get().GetAccessLevel() >=
           m_parameters.GetLong(static_cast<int32_t>(nativeId), kReadLevelKey, kDefaultReadLevel);
}

bool InverterDocument::CanWrite(uint32_t nativeId) const
{
    const int level = DeviceServices::Get().GetAccessLevel();
    // Both hurdles must be cleared, the document's level and the object's own. At level 2 an
    // object with pwl_wr 2 can be written, while one without the property needs 10 and cannot.
    return level >= GetDocumentAccessLevel() &&
           level >= m_parameters.GetLong(static_cast<int32_t>(nativeId), kWriteLevelKey, kDefaultWriteLevel);
}

void InverterDocument::RegisterListener(wxEvtHandler* handler, int32_t eventId, uint32_t nativeId)
{
    // Handler, event id and native id together make an entry. A second equal one would double each
    // notification, so it is ignored.
    const bool known =
        std::any_of(m_valueListeners.begin(), m_valueListeners.end(),
                    [&](const ValueListener& l)
                    { return l.handler == handler && l.eventId == eventId && l.nativeId == nativeId; });
    if (!known)
        m_valueListeners.push_back({handler, eventId, nativeId});
}

void InverterDocument::RegisterListener(wxEvtHandler* handler, int32_t eventId,
                                        const std::vector<uint32_t>& nativeIds)
{
    // The handler's present ids once, instead of a search of every listener for each id.
    std::unordered_set<uint32_t> known;
    for (const ValueListener& l : m_valueListeners)
        if (l.handler == handler && l.eventId == eventId)
            known.insert(l.nativeId);
    m_valueListeners.reserve(m_valueListeners.size() + nativeIds.size());
    // The insert also drops ids that appear twice in nativeIds, so the result equals that of
    // single registrations.
    for (uint32_t nativeId : nativeIds)
        if (known.insert(nativeId).second)
            m_valueListeners.push_back({handler, eventId, nativeId});
}

void InverterDocument::RegisterScopeListener(wxEvtHandler* handler)
{
    // Added without a test for duplicates: a handler registered twice is told twice. The native id
    // is 0 because scope notices belong to no object.
    m_scopeListeners.push_back({handler, 6184, 0});
}

// The lists hold plain pointers, so a handler has to be taken out before it is destroyed. One call
// clears it from the value, request and scope lists.
void InverterDocument::UnregisterListener(wxEvtHandler* handler)
{
    for (auto* list : {&m_valueListeners, &m_requestListeners, &m_scopeListeners})
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [handler](const ValueListener& l) { return l.handler == handler; }),
                    list->end());
    // Replies of commands the handler issued must not reach it once it is gone.
    if (m_comThread && handler)
        m_comThread->DetachReplyWindow(handler);
}

void InverterDocument::NotifyListeners(uint32_t nativeId, int messageCode)
{
    // The notices are posted, not delivered here, so a handler cannot change the list while the
    // loop walks it.
    for (const ValueListener& listener : m_valueListeners)
        if (listener.nativeId == nativeId)
            PostNotification(listener, static_cast<int32_t>(nativeId), messageCode);
}

void InverterDocument::NotifyListenersOfIds(const std::vector<uint32_t>& nativeIds)
{
    for (uint32_t id : nativeIds)
        NotifyListeners(id);
}

// Goes through the listeners, not the objects, so ids that nobody listens to cost nothing.
void InverterDocument::NotifyParameterListeners()
{
    for (const ValueListener& listener : m_valueListeners)
        if (NativeIDKind(listener.nativeId) == kKindParameter)
            PostNotification(listener, static_cast<int32_t>(listener.nativeId), 0);
}

void InverterDocument::AddRequestListener(wxEvtHandler* handler, int32_t eventId, uint32_t nativeId)
{
    m_requestListeners.push_back({handler, eventId, nativeId});
}

void InverterDocument::AnswerRequests(uint32_t nativeId, int messageCode)
{
    // A request is answered once: matching entries are told and dropped, the others stay in their
    // order. A window that wants the next answer too has to call AddRequestListener again.
    std::vector<ValueListener> remaining;
    for (const ValueListener& listener : m_requestListeners)
    {
        if (listener.nativeId == nativeId)
            PostNotification(listener, static_cast<int32_t>(nativeId), messageCode);
        else
            remaining.push_back(listener);
    }
    m_requestListeners.swap(remaining);
}

void InverterDocument::AnswerRequestsWithResult(int resultCode, uint32_t nativeId)
{
    AnswerRequests(nativeId, TranslateResultCode(resultCode));
}

void InverterDocument::NotifyScopeListeners(long value)
{
    for (const ValueListener& listener : m_scopeListeners)
        PostNotification(listener, 0, value);
}

void InverterDocument::NotifyScopeListenersWithResult(int resultCode)
{
    NotifyScopeListeners(TranslateResultCode(resultCode));
}

bool InverterDocument::RequestValue(uint32_t nativeId)
{
    std::vector<uint32_t> path;
    return RequestValue(nativeId, path);
}

bool InverterDocument::RequestValue(uint32_t nativeId, std::vector<uint32_t>& path)
{
    // Nothing is requested before the document is ready. A formula's parts come through here
    // again, so the rule holds for them as well.
    if (m_state != kStateReady)
        return false;
    const auto id = static_cast<int32_t>(nativeId);
    if (m_parameters.HasProperty(id, "request_ids"))
    {
        // A formula object: request what it is computed from. An id already on the path is
        // skipped, so that formulas naming each other end.
        path.push_back(nativeId);
        // "0x20007|393289" names two objects: base 0 below accepts hexadecimal and decimal
        // numbers. The '\0' turns off wxSplit's escape character.
        const wxArrayString pieces =
            wxSplit(m_parameters.GetString(id, "request_ids", wxString()), '|', '\0');
        for (const wxString& piece : pieces)
        {
            unsigned long value = 0;
            // ToULong would turn a negative number into a large positive one, hence the test for
            // "-". The upper bound matters where unsigned long has 64 bits, since the cast below
            // would cut the value.
            if (piece.StartsWith("-") || !piece.ToULong(&value, 0) || value > 0xFFFFFFFFul)
                continue;
            const auto requested = static_cast<uint32_t>(value);
            if (std::find(path.begin(), path.end(), requested) == path.end())
                RequestValue(requested, path);
        }
        // The path holds the formulas now being followed, not all those seen. An object used by
        // two branches is therefore requested from both.
        path.pop_back();
        // False even when parts were requested: the formula object itself is not asked from the
        // drive.
        return false;
    }
    const uint32_t kind = NativeIDKind(nativeId);
    // Manual-control objects and kind 17 are not requested from the drive.
    if (kind == kKindManualControl || kind == kKindNeverRequested)
        return false;
    return ::RequestValue(m_comThread, nativeId);
}

bool InverterDocument::RequestStandardValues()
{
    return RequestValueList(m_comThread);
}

bool InverterDocument::RequestValues()
{
    // The results of the single requests are dropped; the function answers true even when none was
    // sent.
    for (uint32_t id : CollectMotorParameterIds())
        RequestValue(id);
    return true;
}

wxArrayString InverterDocument::BuildReadableLabelList() const
{
    return ::BuildReadableLabelList(m_parameters);
}

wxString InverterDocument::GetLabel(uint32_t nativeId) const
{
    return m_parameters.GetString(static_cast<int32_t>(nativeId), "label", wxString());
}

wxString InverterDocument::GetUnit(uint32_t nativeId) const
{
    return m_parameters.GetString(static_cast<int32_t>(nativeId), "unit", wxString());
}

wxString InverterDocument::GetDisplayUnit(uint32_t nativeId) const
{
    const wxString unit = GetUnit(nativeId);
    // These two entries tell how a value is written and are no text to print behind it.
    return unit == "int" || unit == "ipv4" ? wxString() : unit;
}

long InverterDocument::GetPrecision(uint32_t nativeId) const
{
    return m_parameters.GetLong(static_cast<int32_t>(nativeId), "prec", 0);
}

wxString InverterDocument::GetErrorText(uint32_t nativeId, int messageCode) const
{
    const auto id = static_cast<int32_t>(nativeId);
    wxString prefix = ObjectReportTexts::ParameterTitle.GetText();
    const wxString label = m_parameters.GetString(id, "label", "???");
    prefix.Replace("$2", label);
    prefix.Replace("$1", m_parameters.GetString(id, "drevan_id", wxString()));
    return FormatResultCodeText(prefix, messageCode, GetDrivePort());
}

void InverterDocument::NotifyDriveState()
{
    // The connection is announced with the state, because ShowDriveState draws the same state
    // differently when the drive is disconnected.
    NotifyListeners(kDriveStateId);
    NotifyListeners(kConnectionStateId);
}

void InverterDocument::PostNotification(const ValueListener& listener, int32_t intValue, long extraLong) const
{
    if (!listener.handler)
        return;
    wxCommandEvent event(wxEVT_COMMAND_ENTER, listener.eventId);
    event.SetInt(intValue);
    event.SetExtraLong(extraLong);
    // AddPendingEvent keeps a copy, so the local event may end here. The receiver runs later from
    // its event loop and finds the native id in GetInt and the code or value in GetExtraLong.
    listener.handler->AddPendingEvent(event);
}

void InverterDocument::SetPort(const wxString& port)
{
    if (port == m_port)
        return;
    // A document without a port gets a fresh binding, so that what an earlier connection noted
    // does not bind the new one. A change from one port to another keeps the binding. A thread
    // receives it when it is created, so the port has to be set before Connect.
    if (m_port.empty())
        m_driveBinding = std::make_shared<DriveBinding>();
    m_port = port;
    RenotifyFileName();
}

void InverterDocument::RenotifyFileName()
{
    // The name stays the same; the call is made for its second argument, which makes the views
    // renew their titles. GetUserReadableName puts the port into them.
    SetFilename(GetFilename(), true);
}

void InverterDocument::QueueEvent(wxEvent* event)
{
    // Counted before it is queued, so the event cannot be handled ahead of its count.
    // OnConnectTimer uses the number to tell a late answer from one that is merely waiting. The
    // counter is atomic because other threads may queue events.
    if (event && event->GetEventType() == drevanEVT_CONNECT_INFO)
        ++m_queuedConnectInfos;
    qzx::Document::QueueEvent(event);
}

void InverterDocument::OnConnectInfo(DrevanConnectInfoWxEvent& event)
{
    // Takes one off the count without going below zero, which also covers an event that did not
    // come through QueueEvent. A failed exchange reloads queued and tries again.
    for (int queued = m_queuedConnectInfos.load(); queued > 0;)
        if (m_queuedConnectInfos.compare_exchange_weak(queued, queued - 1))
            break;
    m_connectTimer.Stop();
    const ResultCode result = event.GetResult();
    // The thread's session found another drive than the one the document read, and let nothing of
    // the document reach it.
    if (result == Result::kOtherDrive)
    {
        if (!m_offlineCopy)
            LeaveToAnotherDrive();
        return;
    }
    bool otherFirmware = false; // a drive read before reports another firmware or device type now
    const int32_t heldFirmware = m_firmwareVersion;
    const int32_t heldDeviceType = m_deviceType;
    if (result == 0 && m_comThread)
    {
        const auto firmwareVersion = static_cast<int32_t>(m_comThread->GetFirmwareVersion());
        const int deviceType = m_comThread->GetDeviceTypeIndex();
        // Has to be worked out before the two members are overwritten below. A first connect is
        // not ready yet and so does not count as a change, nor does the simulator.
        otherFirmware = m_state == kStateReady && HasObject(kIdentificationId) && !IsSimulator() &&
                        (firmwareVersion != m_firmwareVersion || deviceType != m_deviceType);
        m_firmwareVersion = firmwareVersion;
        m_deviceType = deviceType;
        m_connectedPort = m_port;
        const DriveIdentity identity = m_comThread->GetDriveIdentity();
        // A module withheld before and told now is read: the document's read of it may have been
        // refused as well.
        if (m_moduleWithheld && !identity.WithholdsModule() && identity.fieldbusModule &&
            m_state == kStateReady && !m_readAllAtConnect)
            RequestValue(kOddFirmwareMarkId);
        m_moduleWithheld = identity.WithholdsModule();
        m_identityTextWithheld = identity.WithholdsIdentityText();
        // -1 has its lowest bit set and would pass the test for odd numbers, so it is excluded
        // first.
        if (m_firmwareVersion != -1 && (m_firmwareVersion & 1) != 0)
            ApplyIntValue(m_parameters, NativeID(kOddFirmwareMarkId), kOddFirmwareMark, nullptr);
    }
    switch (m_state)
    {
    case kStateConnecting:
    case kStateReconnecting:
        if (result != 0)
        {
            // The failed state holds while the error is shown; AbortConnect then stops the thread
            // and moves on to kStateDisconnected.
            m_state = kStateFailed;
            ReportConnectError(result, m_port, GetDocumentWindow());
            AbortConnect();
            return;
        }
        StartReadAll();
        break;
    case kStateReady:
        // The link came back: after a firmware update everything is read again; otherwise the
        // session has found the drive read before (another one comes as kOtherDrive), which keeps
        // what was read. A lost link leaves the drive unknown until the link is back.
        if (result == 0 && m_readAllAtConnect)
        {
            // The versions from before this event, saved above. With otherFirmware set
            // StartReadAll leaves them alone, and TakeBackHeld needs them to restore the old
            // state; without it StartReadAll sets them itself.
            m_previousFirmwareVersion = heldFirmware;
            m_previousDeviceType = heldDeviceType;
            StartReadAll(otherFirmware);
            break;
        }
        m_driveUnconfirmed = result != 0;
        // The link came back during an MMI read run: read the table again from the start.
        if (m_mmiReadIndex != -1)
            StartReadMMIData();
        break;
    default:
        break;
    }
    UpdateAllViews();
    NotifyDriveState();
}

void InverterDocument::ReadAllAtNextConnect()
{
    // The two belong together: the flag makes OnConnectInfo read everything again, and the binding
    // is told to accept the drive with its new firmware. Call it before the connection that
    // follows the update.
    m_readAllAtConnect = true;
    m_driveBinding->AcceptNewFirmware();
}

void InverterDocument::LeaveToAnotherDrive()
{
    // First of all the values held before an unfinished read come back, since the copy and its
    // name must describe the old drive.
    TakeBackHeld();
    // Copied because m_port is cleared below, while the new window and the message still need the
    // port.
    const wxString port = m_port;
    m_offlineCopy = true;
    m_driveBinding->Refuse();
    Disconnect();
    // Reset after Disconnect, whose StopComThread sets it for a ready document. An offline copy
    // has no drive left to confirm.
    m_driveUnconfirmed = false;
    m_readAllAtConnect = false;
    // Posted once the own thread has been told to stop, so that the new window does not compete
    // with it for the port.
    PostDeviceConnect(GetDocumentWindow(), port);
    m_leftPort = port;
    m_port.clear();
    m_connectedPort.clear();
    if (m_mmiReadIndex != -1)
        EndMMIRead();
    // The windows drop the port from their titles.
    if (GetFilename().empty())
        SetFilename(MakeOfflineCopyName(), true);
    else
        RenotifyFileName();
    NotifyModifiedListeners();
    UpdateAllViews();
    NotifyDriveState();
    // The flag spares the user a second message when the drive was already reported; it is used up
    // by this one time.
    if (!std::exchange(m_otherDriveTold, false))
        TellOtherDrive(port);
}

void InverterDocument::EndOfflineCopy()
{
    if (!m_offlineCopy)
        return;
    m_offlineCopy = false;
    m_otherDriveTold = false;
    // Without a saved file the name is the one made up for the copy, and it must not outlive the
    // copy.
    if (!GetDocumentSaved())
        SetFilename(wxString(), true);
}

wxString InverterDocument::GetWithheldIdentityText() const
{
    if (m_moduleWithheld && m_identityTextWithheld)
        return BothWithheld.GetText();
    if (m_moduleWithheld)
        return ModuleWithheld.GetText();
    return m_identityTextWithheld ? IdentityTextWithheld.GetText() : wxString();
}

wxString InverterDocument::MakeOfflineCopyName() const
{
    const auto firmware = static_cast<uint32_t>(m_firmwareVersion);
    // The module is part of the name when its object was read and this firmware reports one at
    // all; otherwise the shorter text without a module is used.
    std::optional<uint32_t> module;
    if (HasObject(kOddFirmwareMarkId) && ReportsFieldbusModule(firmware))
        module = GetULong(kOddFirmwareMarkId, "value", 0);
    return DescribeDrive(m_parameters.GetString(kIdentificationId, "value", wxString()), firmware,
                         m_deviceType, module);
}

wxString InverterDocument::DescribeDrive(const wxString& identification, uint32_t firmware, int deviceType,
                                         std::optional<uint32_t> module) const
{
    const wxString drive = GetLabel(kIdentificationId) + " " + identification;
    wxString name;
    if (module)
        name = OfflineCopyModuleName.Format4(
            drive, FormatVersionText(firmware), wxString::Format("%d", deviceType),
            GetLabel(kOddFirmwareMarkId) + " " + wxString::Format("%u", *module));
    else
        name =
            OfflineCopyName.Format3(drive, FormatVersionText(firmware), wxString::Format("%d", deviceType));
    // A file name, not a path.
    name.Replace("/", "-");
    return name;
}

void InverterDocument::ProposeSaveAsPath(wxString& folder, wxString& name) const
{
    // The base class makes the proposal first. An unsaved offline copy replaces the name and keeps
    // the folder.
    qzx::Document::ProposeSaveAsPath(folder, name);
    if (!m_offlineCopy || GetDocumentSaved())
        return;
    // Its name tells the drive; a file of its own needs a plain name in the files' extension, which
    // the chooser selects up to and File > Open lists.
    const wxString drive =
        GetLabel(kIdentificationId) + " " + GetString(kIdentificationId, "value", wxString());
    wxString plain;
    // Characters other than letters, digits, spaces, "-" and "_" become "-": "AB/12.3" gives
    // "AB-12-3", and the file is proposed as "AB-12-3 copy" plus the extension.
    for (const wxUniChar c : drive)
        plain << (wxIsalnum(c) || c == ' ' || c == '-' || c == '_' ? c : wxUniChar('-'));
    name = OfflineCopyFileName.Format1(plain.Trim().Trim(false));
    if (const wxDocTemplate* docTemplate = GetDocumentTemplate();
        docTemplate && !docTemplate->GetDefaultExtension().empty())
        name << wxS(".") << docTemplate->GetDefaultExtension();
}

void InverterDocument::TellOtherDrive(const wxString& port) const
{
    const std::optional<DriveIdentity> other = m_driveBinding->GetRefusingDrive();
    wxString text;
    if (other)
    {
        // Named only when the session asked for the module and got an answer; otherwise the
        // description leaves it out.
        std::optional<uint32_t> module;
        if (other->moduleAsked && other->fieldbusModule)
            module = other->fieldbusModule;
        text =
            OtherDriveNamed.Format2(port, DescribeDrive(other->GetSerialText(), other->GetFirmwareVersion(),
                                                        other->deviceType, module));
    }
    else
        text = OtherDriveUnnamed.Format1(port);
    text << wxS("\n") << OfflineCopyNotice.Format1(MakeOfflineCopyName());
    const wxAppConsole* app = wxAppConsole::GetInstance();
    ShowMessageDialog(GetDocumentWindow(), text, app ? app->GetAppDisplayName() : wxString(),
                      MSG_OK | MSG_ICON_WARNING);
}

void InverterDocument::NotifyModifiedListeners()
{
    // Tells the listeners of each object with a modified property, so that their windows draw it
    // anew for the offline copy.
    for (size_t i = 0; i < m_parameters.GetCount(); ++i)
        if (m_parameters.GetAt(i)->GetProperties().AnyModified())
            NotifyListeners(static_cast<uint32_t>(m_parameters.GetIdAt(i)));
}

void InverterDocument::StartReadAll(bool anotherFirmware)
{
    m_readAllAtConnect = false;
    m_driveUnconfirmed = false;
    // Drops what an interrupted earlier read left behind. It also clears m_readsOverHeld, so it
    // has to come before the next line.
    EndReadAll();
    // Tests the state from before the read and must stay ahead of the change to kStateConnected. A
    // first connect comes from kStateConnecting and holds nothing worth keeping.
    m_readsOverHeld = m_state == kStateReady || m_state == kStateReconnecting;
    if (anotherFirmware)
    {
        // Nothing the previous firmware reported is taken for the new one's; it is kept for the
        // offline copy that another drive would leave of it.
        ClearFormulas();
        m_previousFirmwareObjects.MoveFrom(m_parameters);
    }
    else
    {
        // The objects stay where they are, so the versions now known belong to them.
        m_previousFirmwareVersion = m_firmwareVersion;
        m_previousDeviceType = m_deviceType;
    }
    m_state = kStateConnected;
    // The read is not done here: the frame starts it on this posted command. A document without a
    // window stays in kStateConnected with nothing posted.
    if (wxWindow* window = GetDocumentWindow())
    {
        wxCommandEvent readAll(wxEVT_COMMAND_MENU_SELECTED, ID_READ_ALL_PARAMETERS);
        window->GetEventHandler()->AddPendingEvent(readAll);
    }
}

void InverterDocument::EndReadAll()
{
    // From here on there is nothing to go back to: TakeBackHeld and LeaveForAnotherDrive do
    // nothing until the next StartReadAll over held values.
    m_readsOverHeld = false;
    m_previousFirmwareObjects.Clear();
}

bool InverterDocument::LeaveForAnotherDrive()
{
    // Applies while a read over held values is under way and its session was refused. True tells
    // the caller that the document is now an offline copy and the read is over.
    if (m_offlineCopy || !m_readsOverHeld || m_state != kStateConnected || !m_driveBinding->IsRefused())
        return false;
    LeaveToAnotherDrive();
    return true;
}

void InverterDocument::TakeBackHeld()
{
    if (!m_readsOverHeld || m_state != kStateConnected)
        return;
    // Filled when the firmware had changed. After a read with the same firmware the objects never
    // left m_parameters, and only the versions and the state are set back.
    if (m_previousFirmwareObjects.GetCount() != 0)
    {
        // The qualified name calls the base class's MoveFrom. The formulas were cleared when the
        // objects were moved away, so they are compiled again from the returned ones.
        m_parameters.qzx::ParameterObjectVector::MoveFrom(m_previousFirmwareObjects);
        CompileFormulas();
    }
    m_firmwareVersion = m_previousFirmwareVersion;
    m_deviceType = m_previousDeviceType;
    EndReadAll();
    m_state = kStateReady;
}

void InverterDocument::OnConnectTimer(wxTimerEvent&)
{
    // The answer came in time when it waits in the queue behind a busy window thread.
    if (m_queuedConnectInfos.load() > 0)
        return;
    if (m_state != kStateReady)
    {
        m_state = kStateFailed;
        UpdateAllViews();
    }
    ShowErrorMessage(GetDocumentWindow(), CatalogueTexts::E100.GetText());
    // Tested again because the message box runs an event loop, in which the state may have
    // changed.
    if (m_state != kStateReady)
    {
        m_state = kStateDisconnected;
        UpdateAllViews();
    }
}

// This and the getters below turn the unsigned native id into the signed key of the object store;
// the 32 bits stay the same. The caller's default is passed on unchanged.
bool InverterDocument::HasObject(uint32_t nativeId) const
{
    return m_parameters.HasObject(static_cast<int32_t>(nativeId));
}

bool InverterDocument::HasProperty(uint32_t nativeId, const wxString& name) const
{
    return m_parameters.HasProperty(static_cast<int32_t>(nativeId), name);
}

bool InverterDocument::IsPropertyType(uint32_t nativeId, const wxString& name, const wxString& typeName) const
{
    return m_parameters.IsPropertyType(static_cast<int32_t>(nativeId), name, typeName);
}

wxVariant InverterDocument::GetVariant(uint32_t nativeId, const wxString& name,
                                       const wxVariant& defaultValue) const
{
    return m_parameters.GetVariant(static_cast<int32_t>(nativeId), name, defaultValue);
}

bool InverterDocument::GetBool(uint32_t nativeId, const wxString& name, bool defaultValue) const
{
    return m_parameters.GetBool(static_cast<int32_t>(nativeId), name, defaultValue);
}

int32_t InverterDocument::GetLong(uint32_t nativeId, const wxString& name, int32_t defaultValue) const
{
    return m_parameters.GetLong(static_cast<int32_t>(nativeId), name, defaultValue);
}

uint32_t InverterDocument::GetULong(uint32_t nativeId, const wxString& name, uint32_t defaultValue) const
{
    return m_parameters.GetULong(static_cast<int32_t>(nativeId), name, defaultValue);
}

double InverterDocument::GetDouble(uint32_t nativeId, const wxString& name, double defaultValue) const
{
    return m_parameters.GetDouble(static_cast<int32_t>(nativeId), name, defaultValue);
}

wxString InverterDocument::GetString(uint32_t nativeId, const wxString& name,
                                     const wxString& defaultValue) const
{
    return m_parameters.GetString(static_cast<int32_t>(nativeId), name, defaultValue);
}

bool InverterDocument::CopyPropertyAs(uint32_t nativeId, const wxString& sourceName,
                                      const wxString& targetName, PropertyMap& target) const
{
    // The store takes the target before the two names, unlike this function.
    return m_parameters.CopyPropertyAs(static_cast<int32_t>(nativeId), target, sourceName, targetName);
}

bool InverterDocument::CopyPropertyTo(uint32_t nativeId, const wxString& name, PropertyMap& target) const
{
    return CopyPropertyAs(nativeId, name, name, target);
}

void InverterDocument::ApplyDefinitionTexts()
{
    ApplyDefinitionTextsToAll(m_parameters);
}

bool InverterDocument::EnsureParameterObject(uint32_t index, bool notify)
{
    ::EnsureParameterObject(m_parameters, index, notify);
    // Tells whether the object exists now, not whether this call created it.
    return HasObject(ParameterIndexToNativeID(index));
}

bool InverterDocument::EnsureMMIObject(uint32_t index, bool notify)
{
    ::EnsureMMIObject(m_parameters, index, notify);
    return HasObject(MMIIndexToNativeID(index));
}

uint32_t InverterDocument::EnsureObject(uint32_t index, uint32_t kind)
{
    if (kind != kKindParameter && kind != kKindMMI)
        return 0;
    // 0 serves as "no object" here: for another kind, for an index that gives no id and for an
    // object that could not be made.
    const NativeID id = MakeNativeID(kind, index);
    if (id == 0)
        return 0;
    const bool exists =
        kind == kKindParameter ? EnsureParameterObject(index, true) : EnsureMMIObject(index, true);
    return exists ? id : 0;
}

wxString InverterDocument::DescribeObject(uint32_t nativeId) const
{
    const auto id = static_cast<int32_t>(nativeId);
    // The lower half of the id as a signed number: 0x20007 gives 7, 0x2FFFF gives -1.
    const int index = static_cast<int16_t>(nativeId & 0xFFFF);
    switch (NativeIDKind(nativeId))
    {
    case kKindParameter:
    {
        wxString text = ObjectReportTexts::ParameterTitle.GetText();
        text.Replace("$2", m_parameters.GetString(id, "label", "???"));
        text.Replace("$1", m_parameters.GetString(id, "drevan_id", wxString::Format("%d", index)));
        return text;
    }
    case kKindMMI:
    {
        wxString text = ObjectReportTexts::MMITitle.GetText();
        text.Replace("$1", wxString::Format("%d", index));
        return text;
    }
    default:
        return wxString::Format("#%08lX", static_cast<unsigned long>(nativeId));
    }
}

bool InverterDocument::HasManualOverride() const
{
    // One manual-control object under override is enough; UpdateStatusBar shows its field for it.
    for (size_t i = 0; i < m_parameters.GetCount(); ++i)
    {
        const int32_t id = m_parameters.GetIdAt(i);
        if (NativeIDKind(static_cast<uint32_t>(id)) == kKindManualControl &&
            m_parameters.GetBool(id, "manual override", false))
            return true;
    }
    return false;
}

bool InverterDocument::NoteInvalidDriveState(uint32_t value)
{
    // True the first time a value is seen. ShowDriveState runs at each refresh and would otherwise
    // open an error box every time.
    if (std::find(m_reportedDriveStates.begin(), m_reportedDriveStates.end(), value) !=
        m_reportedDriveStates.end())
        return false;
    m_reportedDriveStates.push_back(value);
    return true;
}

int InverterDocument::CheckLanguageTexts(const qzx::ParameterObjectVector& texts,
                                         const wxString& languageName) const
{
    wxArrayString lines;
    for (size_t i = 0; i < texts.GetCount(); ++i)
    {
        const int32_t id = texts.GetIdAt(i);
        const auto nativeId = static_cast<uint32_t>(id);
        const uint32_t kind = NativeIDKind(nativeId);
        // Only parameters and MMI objects are checked; the texts of other kinds may be empty.
        if ((kind != kKindParameter && kind != kKindMMI) || nativeId == kUncheckedTextId)
            continue;
        if (!texts.GetString(id, "label", wxString()).empty())
            continue;
        // Texts the user could not see anyway are left out: objects above the user's level and
        // those with a read level over 3. The level comes from the document, not from the checked
        // texts, and counts as 0 when it is missing there.
        if (!CanRead(nativeId) ||
            m_parameters.GetLong(id, "pwl_rd", kDefaultReadLevel) > kHighestCheckedReadLevel)
            continue;
        lines.Add(Replace(CatalogueTexts::E1501.GetText(), "$1", DescribeObject(nativeId)));
    }
    // Without gaps the answer is OK and no box appears, so a caller can treat both cases alike;
    // Cancel can come from the user alone.
    if (lines.empty())
        return wxID_OK;
    return ShowErrorMessage(GetDocumentWindow(), Replace(LanguageTextMissing.GetText(), "$1", languageName),
                            kLanguageCheckStyle, &lines);
}
