#pragma once
// The document of one drive connection or of one opened file: owns the drive's communication
// thread and all device data, runs the connection state machine and tells the registered windows
// what changed. GUI thread only.
#include "app/document/ValueListener.h"
#include "app/document/WriteDialogRequest.h"
#include "app/core/FileKind.h"
#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/gui/docview/Document.h"
#include "common/CurveSet.h"
#include "common/RPNCalculator.h"
#include "device/events/DrevanEventTypes.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/protocol/DriveBinding.h"
#include "device/records/NativeIDList.h"

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/variant.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DrevanComThread;
class DrevanConnectInfoWxEvent;
class DrevanParameterSetWxEvent;
class DrevanValueWxEvent;
struct DeviceValue;
class DrevanScopeEventNotifier;
class ScopeDisplayData;
class wxThreadEvent;
class wxView;
class wxWindow;
namespace qz
{
class ScopeRawData;
}
namespace qzx
{
class ParameterObjectObserver;
}

class InverterDocument : public qzx::Document
{
public:
    // Connection states.
    enum : int32_t
    {
        kStateNew = 0,
        kStateDisconnected = 1,
        kStateFailed = 2,
        kStateOpening = 3,
        kStateConnecting = 4,
        kStateReconnecting = 5,
        kStateConnected = 6,
        kStateReady = 9
    };
    // Thread stop waits in 50 ms steps: the destructor's, everybody else's.
    static constexpr int kStopCountOnDestroy = 50;
    static constexpr int kStopCount = 100;
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kConnectBaud = 38400;
    static constexpr int ID_CONNECT_TIMER = 6050;
    // Menu command that makes the main frame read all parameters.
    static constexpr int ID_READ_ALL_PARAMETERS = 6003;
    // Pseudo id of the connection state, notified together with the drive state.
    static constexpr uint32_t kConnectionStateId = 0x10007;
    static constexpr uint32_t kDriveStateId = 0x70058;
    static constexpr uint32_t kIdentificationId = 0x50006;
    static constexpr uint32_t kIdentificationRecordId = 0x50000;
    static constexpr uint32_t kVersionRecordId = 0xC0000;
    static constexpr uint32_t kVersionTextId = 0xC0001;
    static constexpr uint32_t kOddFirmwareMarkId = 0x700C1;
    static constexpr uint32_t kOddFirmwareMark = 4711;

    InverterDocument();
    ~InverterDocument() override;

    // wxDocument
    bool OnSaveDocument(const wxString& file) override;
    bool OnOpenDocument(const wxString& file) override;
    bool OnNewDocument() override;
    bool OnSaveModified() override;
    // A close that cannot be refused (the session ends): its questions offer no Abort.
    void SetCloseForced(bool forced) { m_closeForced = forced; }
    bool IsCloseForced() const { return m_closeForced; }
    // With a port: the port, and "|" with the file's name part when a file name is set; without:
    // the file's name part or "new file".
    wxString GetUserReadableName() const override;
    // The frame of the first view; null without views.
    wxWindow* GetDocumentWindow() const override;
    // The parent of the document's questions: the frame of the current view, else the document's.
    wxWindow* GetMessageParent() const;
    // Counts the connect infos the thread queues, so that the connect time-out knows of one in time.
    void QueueEvent(wxEvent* event) override;

    // The document's own access level: the application's.
    virtual int GetDocumentAccessLevel() const;

    // Communication thread life cycle.
    bool CreateComThread();
    bool StartComThread();
    bool StopComThread(int count);
    bool DestroyComThread(int count);
    bool ConnectToDevice();

    // Connection.
    bool OpenDevice(const wxString& path);
    bool Reconnect(const wxString& port);
    void CloseDevice();
    bool Connect();
    void Disconnect();
    bool AbortConnect();
    // The next connect of a ready document reads everything again, as the first connect does: the
    // drive's values may have changed while the document was off its port. The drive may come back
    // with another firmware (the program's own update).
    void ReadAllAtNextConnect();
    // True from the loss of a ready document's link until the drive that answers again is known to
    // be the one read: its identity, checked before anything else reaches it, is the same.
    bool IsCheckingDrive() const { return m_driveUnconfirmed; }
    // Binds every session that works for the document (its own thread's, the transfer dialogs')
    // to the drive the document read: nothing of the document reaches another drive, and once the
    // document is an offline copy nothing reaches the port at all.
    const DriveBindingPtr& GetDriveBinding() const { return m_driveBinding; }
    // The document that takes this one's place on the port goes on with its drive.
    void TakeDriveBinding(const InverterDocument& other) { m_driveBinding = other.m_driveBinding; }
    // Another drive answered on the port: the document stays as the offline copy of its own drive
    // and reaches no port again, unless the user writes it into a drive on a port of his choice.
    bool IsOfflineCopy() const { return m_offlineCopy; }
    // The copy was written into the drive on the port the user chose: it goes on as that drive's
    // document. Its drive's name, which it had for a file name, goes.
    void EndOfflineCopy();
    // A transfer that met another drive on the document's port has told the user: the document
    // that leaves the port for it says nothing more.
    void NoteOtherDriveTold() { m_otherDriveTold = true; }
    // The read of everything that went over what the document held (after a reconnect or a
    // firmware update) met another drive: the document takes back what it held before and stays as
    // the offline copy of its drive. False, and nothing changed, otherwise.
    bool LeaveForAnotherDrive();
    // What the drive withheld of its identity at the last connect (its fieldbus module, its identity
    // text), which the rest of its identity stood in for: a text for the status line; empty when it
    // withheld nothing.
    wxString GetWithheldIdentityText() const;
    bool HasComThread() const { return m_comThread != nullptr; }
    bool IsConnected() const;
    bool IsSimulator() const;
    // Device commands; false without a thread. Replies go to the window, or to the document.
    bool Reboot();
    bool AcknowledgeError(wxEvtHandler* replyWindow);
    bool StartSelfCommissioning(wxEvtHandler* replyWindow);
    const wxString& GetPort() const { return m_port; }
    // The port of the document's drive, which its reports name: its port, or the one an offline copy
    // left to another drive.
    const wxString& GetDrivePort() const { return m_port.empty() ? m_leftPort : m_port; }
    // The document's thread had connected to the drive on the port it has now.
    bool WasConnectedOnPort() const { return !m_port.empty() && m_port == m_connectedPort; }
    // A new port renames the document: every window of it takes the new name into its title. A
    // document without a port (a file, an offline copy) is bound anew to the drive it is written
    // into there.
    void SetPort(const wxString& port);
    int GetState() const { return m_state; }
    void SetReady() { m_state = kStateReady; }
    uint32_t GetFirmwareVersion() const { return static_cast<uint32_t>(m_firmwareVersion); }
    int GetDeviceType() const { return m_deviceType; }
    // The smaller of the application's and the document's access level.
    int GetAccessLevel() const;
    // Save and Save As allowed only while the document's own level is not above the user's.
    void UpdateSaveEnabled();

    wxView* FindView(const wxString& typeName) const;

    // Status-bar progress of an MMI read run; range 0 means no gauge.
    int GetProgressRange() const { return m_progressRange; }
    int GetProgressPos() const { return m_progressPos; }
    void SetProgress(int pos, int range)
    {
        m_progressPos = pos;
        m_progressRange = range;
    }
    // A manual-control or IO object (kind 13) has "manual override" set.
    bool HasManualOverride() const;
    // True the first time an invalid drive-state value is noted for this document.
    bool NoteInvalidDriveState(uint32_t value);

    // Enable tests.
    bool IsOnline() const { return !m_port.empty(); }
    bool HasParameters() const;
    bool HasActualValues() const;
    bool HasErrorState() const;
    bool HasDeviceInfo() const;
    bool CanShowOscilloscope() const;
    bool CanConnect() const;
    bool CanRead(uint32_t nativeId) const;
    bool CanWrite(uint32_t nativeId) const;

    // Listeners: notifications are command-enter events queued to the handler.
    void RegisterListener(wxEvtHandler* handler, int32_t eventId, uint32_t nativeId);
    // The same for each id in order.
    void RegisterListener(wxEvtHandler* handler, int32_t eventId, const std::vector<uint32_t>& nativeIds);
    void RegisterScopeListener(wxEvtHandler* handler);
    void UnregisterListener(wxEvtHandler* handler);
    // The message code (extra long) is not 0 for a value whose read failed.
    void NotifyListeners(uint32_t nativeId, int messageCode = 0);
    void NotifyListenersOfIds(const std::vector<uint32_t>& nativeIds);
    // Every value listener of a parameter (kind 2), each with its own id.
    void NotifyParameterListeners();
    // Answers and removes the request listeners of the id, with the message code as extra long.
    void AnswerRequests(uint32_t nativeId, int messageCode);
    void AnswerRequestsWithResult(int resultCode, uint32_t nativeId);
    // Appends a one-shot request listener (the device write does, for the window it writes for).
    void AddRequestListener(wxEvtHandler* handler, int32_t eventId, uint32_t nativeId);
    void NotifyScopeListeners(long value);
    void NotifyScopeListenersWithResult(int resultCode);
    // Listeners of the drive state 0x70058 and of the connection pseudo id 0x10007.
    void NotifyDriveState();

    // Value requests: only when ready; a formula object requests the ids of its "request_ids".
    bool RequestValue(uint32_t nativeId);
    bool RequestStandardValues();
    // RequestValue for every id of the motor-parameter list; always true.
    bool RequestValues();

    // Texts of an object.
    wxString GetLabel(uint32_t nativeId) const;
    wxString GetUnit(uint32_t nativeId) const;
    // The unit, but empty for the type words "int" and "ipv4".
    wxString GetDisplayUnit(uint32_t nativeId) const;
    long GetPrecision(uint32_t nativeId) const;
    // The message of a failed operation on the object: "Parameter <id> <label>:" and the code's text.
    wxString GetErrorText(uint32_t nativeId, int messageCode) const;

    // Object and property access: forwarded to the document's objects; a missing object gives the
    // default.
    bool HasObject(uint32_t nativeId) const;
    bool HasProperty(uint32_t nativeId, const wxString& name) const;
    bool IsPropertyType(uint32_t nativeId, const wxString& name, const wxString& typeName) const;
    wxVariant GetVariant(uint32_t nativeId, const wxString& name, const wxVariant& defaultValue) const;
    bool GetBool(uint32_t nativeId, const wxString& name, bool defaultValue) const;
    int32_t GetLong(uint32_t nativeId, const wxString& name, int32_t defaultValue) const;
    uint32_t GetULong(uint32_t nativeId, const wxString& name, uint32_t defaultValue) const;
    double GetDouble(uint32_t nativeId, const wxString& name, double defaultValue) const;
    wxString GetString(uint32_t nativeId, const wxString& name, const wxString& defaultValue) const;
    // Stores the object's property sourceName (targetName when empty) in target under targetName;
    // true when the object or the property is absent.
    bool CopyPropertyAs(uint32_t nativeId, const wxString& sourceName, const wxString& targetName,
                        PropertyMap& target) const;
    bool CopyPropertyTo(uint32_t nativeId, const wxString& name, PropertyMap& target) const;
    // The definitions' texts, in the user's language, on every object they define.
    void ApplyDefinitionTexts();
    // Whether the object of the index exists afterwards.
    bool EnsureParameterObject(uint32_t index, bool notify);
    bool EnsureMMIObject(uint32_t index, bool notify);
    // The id of the index for kind 2 or 14, the object created when missing; 0 for another kind,
    // an invalid index or a failed creation.
    uint32_t EnsureObject(uint32_t index, uint32_t kind);
    // The labels of the objects the user may read.
    wxArrayString BuildReadableLabelList() const;
    // How messages name the object: "Parameter <id> <label>:", "MMI data <index>:" or "#%08lX".
    wxString DescribeObject(uint32_t nativeId) const;

    // Lists the readable parameters and MMI data (level "pwl_rd" up to 3) that have no label in
    // the language's texts, in an error box with OK and Cancel; its answer, or wxID_OK when
    // nothing is missing.
    int CheckLanguageTexts(const qzx::ParameterObjectVector& texts, const wxString& languageName) const;

    // Compare values and data sets.
    static constexpr uint32_t kCompareValuesId = 0x10009; // pseudo id told on every change
    static constexpr uint32_t kDataSetsId = 0x2008A;
    static constexpr uint32_t kCompareMarkId = 0x20146;
    static constexpr double kCompareRelative = 1.1920928955078125e-7;
    static constexpr double kCompareAbsolute = 1.1754943508222875e-38;
    // Clears, then sets "compare_value"/"compare_value_2" of the document's parameters from the
    // source's "value"/"value_2"; parameters only the source has are not added.
    void SetCompareValues(const qzx::ParameterObjectVector& source);
    void ClearCompareValues();
    bool HasCompareValues() const;
    bool HasDataSets() const;
    // False for a missing object; doubles within the relative and absolute tolerances are equal.
    bool ArePropertiesEqual(uint32_t nativeId, const wxString& first, const wxString& second) const;
    // The listed ids, in vector order, whose property differs from "value_2".
    std::vector<uint32_t> CollectDifferingDataSetIds(const std::vector<uint32_t>& ids, const wxString& name,
                                                     double relative, double absolute) const;
    // "files/<major>.<minor>.default" beside the program; empty without a valid firmware version.
    void UpdateDefaultFileName();
    const wxString& GetDefaultFileName() const { return m_defaultFileName; }

    // Document files and device data exports.
    static constexpr uint32_t kFileStampId = 0xF0001; // "pwl_user": the level the file was written with
    // Empties the document, then reads a file of the kind; false, with a message and the document
    // left empty, when it cannot be read.
    bool LoadParameterFile(const wxString& path, const FileKind& kind);
    bool SaveParameterFile(const wxString& path);
    // Both ask before saving parameters whose two data sets differ (the update file not in batch).
    bool SaveMotorFile(const wxString& path);
    bool SaveUpdateFile(const wxString& path);
    bool SaveScopeFile(const wxString& path);
    // Clears every modified mark and tells the listeners of the objects writable up to level 5.
    void MarkSaved();
    // 0xF0001 with "pwl_user" = the access level and "value" 0.
    void StampUserLevel();
    // The first step of each file kind's objects, in vector order.
    std::vector<uint32_t> CollectParameterFileIds() const;
    std::vector<uint32_t> CollectMotorParameterIds() const;
    std::vector<uint32_t> CollectUpdateFileIds() const;
    // The firmware version from the version text of 0xC0001.
    void ParseFirmwareVersion();
    // The scope data a scope file is read into: created without a live store when missing.
    ScopeDisplayData* GetFileScope();
    // The exports: false, with a message, when nothing was written; the previous file stays then.
    bool ExportDeviceInfo(const wxString& path);
    bool SaveDeviceParameterXML(const wxString& path, bool all);
    // From "EtherCatTemplate.xml" of the resources, or from the given template.
    bool ExportEtherCATTemplate(const wxString& path);
    bool ExportEtherCATTemplate(const wxString& path, const wxString& templatePath);

    DrevanParameterObjectVector& GetParameters() { return m_parameters; }
    const DrevanParameterObjectVector& GetParameters() const { return m_parameters; }

    // Group lists, transfer lists, writing to the device and the oscilloscope.
    // Sort keys of the id lists: group x 1000 + "group_index", or "index".
    static constexpr int kKeyByGroup = 0;
    static constexpr int kKeyByIndex = 1;
    // The pseudo groups: all parameters, values differing from the compare values, data sets
    // differing.
    static constexpr int32_t kGroupAll = -1;
    static constexpr int32_t kGroupCompareDiff = -2;
    static constexpr int32_t kGroupDataSetDiff = -3;
    // Acquisition states of the oscilloscope.
    static constexpr int kScopeStopped = 1;
    static constexpr int kScopeStartRequested = 2;
    static constexpr int kScopeRecording = 3;
    static constexpr int kScopeComplete = 4;
    // Event ids of the oscilloscope notifications.
    static constexpr int ID_SCOPE_STARTED = 6046;
    static constexpr int ID_SCOPE_STOPPED = 6047;
    static constexpr int ID_SCOPE_ERROR = 6048;
    static constexpr int ID_SCOPE_DATA = 6049;

    // The readable parameters of a group in display order (kind-17 objects too unless the group
    // is kGroupAll); show all lists the hidden group and every option-unit parameter.
    NativeIDList CollectGroupParameterIds(int32_t group, bool showAll, int keyMode) const;
    // The readable MMI data of a group (kGroupAll: every group); below level 4 groups 0 and 1 only.
    NativeIDList CollectMMIIds(int32_t group, int keyMode) const;
    // Readable actual values (kind 6, and kind 7 with "group_index") by "group_index".
    NativeIDList GetActualValueIds() const;
    // The actual values, then the held status and analog signals the oscilloscope offers.
    NativeIDList GetScopeSignals() const;
    // The "filter_group" numbers in use, ascending as unsigned numbers (-1 last).
    std::vector<int32_t> CollectGroupNumbers(bool showAll) const;
    // The "group" numbers of the readable MMI data, ascending as unsigned numbers.
    std::vector<int32_t> CollectMMIGroupNumbers() const;
    wxString GetGroupName(int32_t group) const;
    // Value-table texts of the group choices.
    wxString BuildGroupValueTable(bool showAll) const;
    wxString BuildGroupNumberValueTable() const;

    // What a complete read and a device-information read cover; in state 5 without the held ids.
    NativeIDList GetParameterIdsToRead() const;
    NativeIDList GetDeviceInfoIdsToRead() const;
    // Starts reading the MMI table record by record over the document's thread.
    void StartReadMMIData();
    // Writes the objects the mode selects through the write dialog while the document is off its
    // port; the button id that ended the dialog or the question (wxID_CANCEL when nothing ran).
    // The written ids go to the list when one is given.
    int WriteToDevice(wxWindow* parent, int mode, NativeIDList* written = nullptr);
    // Replaces the runner of the write dialog; returns the previous one.
    static WriteDialogRunner SetWriteDialogRunner(WriteDialogRunner runner);
    // Takes over the listed objects of the source (all for null); false for a null source.
    virtual bool ImportParameters(InverterDocument* source, const NativeIDList* ids);
    // Deletes every object whose id is not listed.
    void KeepOnlyObjects(const NativeIDList& ids);

    // The scope data, created on the first call with the given size; null when that fails.
    ScopeDisplayData* GetScope(uint32_t channelCount, uint32_t sampleCount);
    // Mode 0 nothing, 1 start, 2 stop, 3 reset; the message code (4: no thread or not queued).
    int ControlOscilloscope(int mode, uint32_t durationMs, uint32_t intervalMs, bool rollMode,
                            bool stopOnError, bool stopOnVirtualOutput);
    // The acquisition state; 0 without scope data.
    int GetScopeState() const;
    void SetScopeState(int state);
    // A recording that ended on the drive and was not saved to a scope file since.
    bool HasUnsavedRecording() const;
    // The user let the recording go: it is kept but no longer asked about.
    void DiscardRecording() { m_recordingUnsaved = false; }
    // Stops a running recording before the link goes: waits up to 2 s, then counts it complete.
    void StopScope();
    void OnScopeStarted(wxThreadEvent& event);
    void OnScopeStopped(wxThreadEvent& event);
    void OnScopeError(wxThreadEvent& event);
    void OnScopeData(wxThreadEvent& event);
    // Replies, value update, value writes, manual control and custom parameters.
    static constexpr uint32_t kAllParametersReadId = 0x10001;
    static constexpr uint32_t kMMIReadEndedId = 0x10006;
    static constexpr uint32_t kAnalogScalingId = 0x10008;
    static constexpr uint32_t kNamesChangedId = 0x1000A;
    static constexpr uint32_t kRemoteSetpointId = 0xD005B;
    static constexpr uint32_t kManualControlOffId = 0xD005C;
    static constexpr uint32_t kSetpointId = 0xD005D;
    static constexpr uint32_t kEnableId = 0xD005E;
    static constexpr uint32_t kTextObjectId = 0x110401;
    static constexpr int32_t kFormulaListenerEventId = 6001;
    // Formula updates deeper than this are not followed.
    static constexpr size_t kMaxUpdateDepth = 256;
    // A formula: the native id of a variable it reads and its compiled program, shared by the
    // entries of all its variables.
    using Formula = std::pair<uint32_t, std::shared_ptr<RPNCalculator::Handle>>;

    void OnValue(DrevanValueWxEvent& event);
    void OnParameterSet(DrevanParameterSetWxEvent& event);
    void OnSendSetpointReply(DrevanSendSetpointReplyWxEvent& event);
    void OnSendRemoteOnOffReply(DrevanSendRemoteOnOffReplyWxEvent& event);
    // Recomputes what depends on the object (limits, scales, analog scaling, texts, formulas).
    void UpdateValue(uint32_t nativeId);
    void CreateManualControlObjects();
    void CreateManualControlObject(uint32_t templateId, uint32_t nativeId, const wxVariant& defaultValue);
    // The one way to change a property; a message code (0 also when the user refused manual
    // control). The write to the drive is answered later to the reply window.
    int SetValue(uint32_t nativeId, const wxString& name, const wxVariant& value, bool write,
                 wxEvtHandler* replyWindow, int32_t eventId);
    bool IsPropertyModified(uint32_t nativeId, const wxString& name) const;
    // A parameter or MMI datum has a modified property.
    bool HasModifiedData() const;
    void SetAutoWrite(bool on);
    bool IsAutoWrite() const { return m_autoWrite; }
    int WriteChangedValue(uint32_t nativeId, const wxString& name, wxEvtHandler* replyWindow,
                          int32_t eventId);
    int SendRemoteSetpoint();
    int SendSetpoint();
    int SendEnable();
    int WriteIOStimulation();
    uint32_t GetSetpointObjectId() const;
    void ResetManualControl();
    bool ApplyAnalogInputType(uint32_t parameterId, qzx::ParameterObjectObserver* observer);
    bool ApplyAnalogInputScaling(uint32_t physicalId, qzx::ParameterObjectObserver* observer);
    void UpdateStatusTexts(uint32_t nativeId);
    // A file beside the program (or an absolute path) with root "CustomParameterVector".
    void LoadCustomParameters(wxWindow* parent, const wxString& fileName);
    void CompileFormulas();
    void CompileFormula(const wxString& text, uint32_t targetId);
    void ClearFormulas();
    const std::vector<Formula>& GetFormulas() const { return m_formulas; }
    void RegisterFormulaListeners(wxEvtHandler* window, RPNCalculator::Handle* calculator);
    void WriteTextToCharacterParameters(bool write, wxEvtHandler* replyWindow, int32_t eventId);
    void ReadTextFromCharacterParameters();
    void ChooseSchematicFile();
    void SetSchematicFileName(const wxString& fileName);
    wxString GetSchematicFileName() const { return m_schematicFile.GetFullPath(); }
    CurveSet& GetCurves() { return m_curves; }

protected:
    // Save As of an offline copy that has no file of its own proposes a file name after its drive.
    void ProposeSaveAsPath(wxString& folder, wxString& name) const override;
    void OnConnectInfo(DrevanConnectInfoWxEvent& event);
    void OnConnectTimer(wxTimerEvent& event);

    wxString m_port;
    wxString m_connectedPort; // the port of the last connect; empty once the document left it
    wxString m_leftPort;      // the port the document left to another drive

    bool m_closeForced = false; // the running close cannot be refused
    DrevanComThread* m_comThread = nullptr;
    int32_t m_state = kStateNew;
    DrevanParameterObjectVector m_parameters;
    std::vector<ValueListener> m_valueListeners;
    std::vector<ValueListener> m_requestListeners;
    bool m_autoWrite = true;
    std::unique_ptr<qz::ScopeRawData> m_scopeRawData;
    std::unique_ptr<ScopeDisplayData> m_scopeDisplayData;
    std::unique_ptr<DrevanScopeEventNotifier> m_scopeNotifier;
    std::vector<ValueListener> m_scopeListeners;
    bool m_recordingUnsaved = false; // the complete recording came from the drive, not from a file
    int32_t m_mmiReadIndex = -1;
    bool m_manualControlConfirmed = false;
    bool m_readAllAtConnect = false;
    bool m_driveUnconfirmed = false; // see IsCheckingDrive
    DriveBindingPtr m_driveBinding = std::make_shared<DriveBinding>();
    bool m_offlineCopy = false;
    bool m_otherDriveTold = false; // see NoteOtherDriveTold
    bool m_moduleWithheld = false; // see GetWithheldIdentityText
    bool m_identityTextWithheld = false;
    // A read of everything runs over what the document held of its drive; what it held of the
    // previous firmware is kept aside until the drive is read.
    bool m_readsOverHeld = false;
    qzx::ParameterObjectVector m_previousFirmwareObjects;
    int32_t m_previousFirmwareVersion = 0;
    int32_t m_previousDeviceType = 0;
    int32_t m_progressPos = 0;
    int32_t m_progressRange = 0;
    wxTimer m_connectTimer;
    std::atomic<int> m_queuedConnectInfos{0}; // queued by the thread, not yet handled
    wxString m_defaultFileName;
    int32_t m_firmwareVersion = 0;
    int32_t m_deviceType = 0;
    std::vector<Formula> m_formulas;
    wxFileName m_schematicFile;
    CurveSet m_curves;
    std::vector<uint32_t> m_reportedDriveStates; // invalid drive states already reported
    std::vector<uint32_t> m_updatePath;          // ids whose value update is running

private:
    void PostNotification(const ValueListener& listener, int32_t intValue, long extraLong) const;
    // RequestValue with the ids on the current "request_ids" path, which are skipped.
    bool RequestValue(uint32_t nativeId, std::vector<uint32_t>& path);
    // Sets the file name again with view notification, so that frames refresh their titles.
    void RenotifyFileName();
    // Reads everything from the drive as at the first connect: state 6, and the document window
    // is asked to read. For another firmware than the one read before the document first puts
    // aside what it holds.
    void StartReadAll(bool anotherFirmware = false);
    // The read of everything ended: what was put aside for it goes.
    void EndReadAll();
    // A read of everything over what the document held did not end: the document holds again what
    // it held before, and is ready.
    void TakeBackHeld();
    // Another drive answers on the port: the document leaves it for good and stays as an offline
    // copy of the drive it read, named after that drive when it has no file name, and its window
    // opens a new document for the port.
    void LeaveToAnotherDrive();
    // The offline copy's name: its drive's identification, firmware, device type and fieldbus
    // module.
    wxString MakeOfflineCopyName() const;
    // A drive by the label of the identification, its identification text, firmware, device type
    // and, when it reports one, fieldbus module.
    wxString DescribeDrive(const wxString& identification, uint32_t firmware, int deviceType,
                           std::optional<uint32_t> module) const;
    // Says once that another drive answers on the port and that the document stays as the offline
    // copy of its own.
    void TellOtherDrive(const wxString& port) const;
    // The listeners of the objects with unwritten changes look at them again.
    void NotifyModifiedListeners();
    // Ends an MMI read run: no progress gauge, and the listeners of its end are told.
    void EndMMIRead();

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(InverterDocument);
    wxDECLARE_EVENT_TABLE();
};
