#pragma once
// The reply step shared by the transfer dialogs: the classification of a reply by the dialog's
// table, the failure counter, the current index and the done list, and what follows a reply.
#include "device/protocol/ResultCode.h"
#include "device/records/NativeID.h"
#include "params/core/TransferHost.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace qzx
{
class ResText;
}

enum class TransferKind
{
    kReadParameters,
    kReadMMIData,
    kWriteParameters,
    kWriteLanguageText
};

enum class ReplyClass
{
    kSuccess,
    kSkip,
    kEnd,
    kFailure
};

// What a reply says, as the classification tables look at it.
struct ReplyFacts
{
    bool isCurrent = true;   // the reply names the item at the current index
    ResultCode result = 0;   // the reply's result code
    bool isOptional = false; // the id is one of the optional parameters
    bool isKnown = true;     // the document holds an object for the id
};

struct ReplyClassification
{
    ReplyClass replyClass;
    ResultCode result; // the result the failure counts with (a reply for another id gets its own)
};

class TransferReplyStep
{
public:
    // An item is asked for this many times more before the user hears of it.
    static constexpr unsigned kSilentRetries = 3;
    // Result of a reply that names another item than the current one.
    static constexpr ResultCode kWrongIdRead = Result::kNoReader;
    static constexpr ResultCode kWrongIdWrite = Result::kIndexMismatch;
    // The message code of an item whose record cannot be built (E202).
    static constexpr int kNoRecordMessage = 3;

    TransferReplyStep(TransferKind kind, TransferHost& host);

    static ReplyClassification Classify(TransferKind kind, const ReplyFacts& facts);
    ReplyClassification Classify(const ReplyFacts& facts) const { return Classify(m_kind, facts); }
    // The dialog's error text ($1 the item's message).
    static const qzx::ResText& ErrorText(TransferKind kind);

    TransferKind GetKind() const { return m_kind; }
    std::vector<NativeID>& GetIds() { return m_ids; }
    const std::vector<NativeID>& GetIds() const { return m_ids; }
    const std::vector<NativeID>& GetDoneIds() const { return m_done; }
    // The items whose write went out and got no answer, and that no later reply confirmed: they may
    // have reached the drive.
    const std::vector<NativeID>& GetUnconfirmedIds() const { return m_unconfirmed; }
    uint32_t GetIndex() const { return m_index; }
    void SetIndex(uint32_t index) { m_index = index; }
    // An MMI read: how many items the drive's table held when it was last read (0 when unknown).
    void SetExpectedCount(size_t count) { m_expectedCount = count; }
    unsigned GetFailures() const { return m_failures; }
    // The id of the current item: the MMI index's id for an MMI read, else the list's id (0 past
    // its end).
    NativeID GetCurrentID() const;
    bool IsCurrentID(NativeID id) const;

    void SetAborted() { m_aborted = true; }
    bool IsAborted() const { return m_aborted; }
    // After EndRun every reply is ignored.
    void SetEnded() { m_ended = true; }
    bool IsEnded() const { return m_ended; }

    // A classified reply for the current item.
    void OnReply(NativeID id, const ReplyClassification& classification);
    // The queue refused the request of the current item (after RetryLater).
    void OnQueueRefused();
    // Requests the next item or ends the run (abort, complete, refused, no record).
    void Continue();
    // Another drive answers on the port: what the run did not transfer (E106, E107 or E108). Every
    // item of the list counts once: transferred, not confirmed, or not transferred.
    wxString FormatOtherDriveText(const wxString& port) const;

private:
    void Fail(ResultCode result, bool reportNow, int messageCode);
    void Finish(int resultCode);

    TransferKind m_kind;
    TransferHost& m_host;
    std::vector<NativeID> m_ids;
    std::vector<NativeID> m_done;
    std::vector<NativeID> m_unconfirmed;
    uint32_t m_index = 0;
    size_t m_expectedCount = 0;
    unsigned m_failures = 0;
    bool m_aborted = false;
    bool m_ended = false;
};
