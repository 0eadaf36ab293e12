/*
 * Runs a transfer one item at a time. Classify turns a reply into a class, OnReply moves the index
 * and the done and unconfirmed lists by that class, and Continue has the host send the next item
 * or ends the run. Failures pass through Fail, which repeats the item silently a few times before
 * it reports. Once the ended flag is set, OnReply, OnQueueRefused and Continue do nothing.
 */
#include "params/core/TransferReplyStep.h"

#include "app/core/MessageCodes.h"
#include "device/records/NativeIDList.h"
#include "params/core/TransferTexts.h"

#include <wx/defs.h>

#include <vector>

namespace
{
constexpr ResultCode kInvalidValue = 1;
constexpr ResultCode kAddressNotAccessible = 30;
constexpr ResultCode kUnknownParameter = 40;

ReplyClassification Failure(ResultCode result)
{
    return {ReplyClass::kFailure, result};
}

bool IsWriting(TransferKind kind)
{
    return kind == TransferKind::kWriteParameters || kind == TransferKind::kWriteLanguageText;
}

wxString Count(size_t count)
{
    return wxString::Format("%zu", count);
}
} // namespace

TransferReplyStep::TransferReplyStep(TransferKind kind, TransferHost& host) : m_kind(kind), m_host(host) {}

ReplyClassification TransferReplyStep::Classify(TransferKind kind, const ReplyFacts& facts)
{
    const ResultCode result = facts.result;
    const bool reading = kind == TransferKind::kReadParameters || kind == TransferKind::kReadMMIData;
    // Checked before the result: a reply for another item is a failure even when it says kOk, so
    // it cannot mark the current item as done.
    if (!facts.isCurrent)
        return Failure(reading ? kWrongIdRead : kWrongIdWrite);
    if (result == Result::kOk)
        return {ReplyClass::kSuccess, result};
    switch (kind)
    {
    case TransferKind::kReadParameters:
        if (result == kUnknownParameter && facts.isOptional)
            return {ReplyClass::kSkip, result};
        // Codes 1 and 30 pass over an id only when the document has no object for it; for a known
        // parameter they are failures.
        if ((result == kInvalidValue || result == kAddressNotAccessible) && !facts.isKnown)
            return {ReplyClass::kSkip, result};
        return Failure(result);
    case TransferKind::kReadMMIData:
        if (result == Result::kMMIReserved)
            return {ReplyClass::kSkip, result};
        if (result == Result::kMMIInvalid)
            return {ReplyClass::kEnd, result};
        return Failure(result);
    case TransferKind::kWriteParameters:
        if (result == kUnknownParameter && facts.isOptional)
            return {ReplyClass::kSkip, result};
        return Failure(result);
    case TransferKind::kWriteLanguageText:
        if (result == kUnknownParameter && facts.isOptional)
            return {ReplyClass::kSkip, result};
        // The code that ends an MMI read passes over just the one item here, and so does code 1,
        // which is a failure when parameters are written.
        if (result == kInvalidValue || result == Result::kMMIInvalid)
            return {ReplyClass::kSkip, result};
        return Failure(result);
    }
    return Failure(result);
}

const qzx::ResText& TransferReplyStep::ErrorText(TransferKind kind)
{
    switch (kind)
    {
    case TransferKind::kReadMMIData:
        return TransferTexts::ReadMMIDataError;
    case TransferKind::kWriteParameters:
        return TransferTexts::WriteParameterError;
    case TransferKind::kWriteLanguageText:
        return TransferTexts::WriteLanguageTextError;
    case TransferKind::kReadParameters:
        break;
    }
    return TransferTexts::ReadParameterError;
}

NativeID TransferReplyStep::GetCurrentID() const
{
    if (m_kind == TransferKind::kReadMMIData)
        return MMIIndexToNativeID(m_index);
    return m_index < m_ids.size() ? m_ids[m_index] : 0;
}

bool TransferReplyStep::IsCurrentID(NativeID id) const
{
    // The limit comes first, so an index beyond the record range matches no id.
    if (m_kind == TransferKind::kReadMMIData)
        return m_index < kRecordIndexLimit && id == MMIIndexToNativeID(m_index);
    return m_index < m_ids.size() && m_ids[m_index] == id;
}

void TransferReplyStep::OnReply(NativeID id, const ReplyClassification& classification)
{
    if (m_ended)
        return;
    switch (classification.replyClass)
    {
    case ReplyClass::kSuccess:
        m_failures = 0;
        AddUniqueID(m_done, id);
        // A success after an earlier unanswered write settles the doubt about that item.
        std::erase(m_unconfirmed, id);
        ++m_index;
        break;
    case ReplyClass::kSkip:
        // A skipped id stays out of the done list, so FormatOtherDriveText does not count it as
        // transferred.
        m_failures = 0;
        ++m_index;
        break;
    case ReplyClass::kEnd:
        Finish(wxID_OK);
        return;
    case ReplyClass::kFailure:
        // A write sent without an answer may have been carried out.
        if (IsWriting(m_kind) && classification.result == Result::kNoAnswer)
            AddUniqueID(m_unconfirmed, id);
        Fail(classification.result, false, 0);
        return;
    }
    Continue();
}

wxString TransferReplyStep::FormatOtherDriveText(const wxString& port) const
{
    size_t unconfirmed = 0;
    size_t left = 0;
    for (const NativeID id : m_ids)
    {
        if (ContainsID(m_done, id))
            continue;
        // Done ids are already passed over, so the two counts never overlap: of 10 ids with 6 done
        // and 1 unconfirmed, 3 are left.
        ++(ContainsID(m_unconfirmed, id) ? unconfirmed : left);
    }
    switch (m_kind)
    {
    case TransferKind::kReadMMIData:
    {
        // The run reads until the drive marks the end of its table: the items it held when last
        // read, and at least the one asked for.
        const size_t read = m_done.size();
        // With 40 expected and 12 read, 28 of 40 are missing; with 12 or 0 expected, the total
        // becomes 13 and 1 is missing. The total thus stays above the read count and the unsigned
        // subtraction cannot wrap.
        const size_t total = m_expectedCount > read ? m_expectedCount : read + 1;
        return TransferTexts::OtherDriveReadMMI.Format3(port, Count(total - read), Count(total));
    }
    case TransferKind::kReadParameters:
        return TransferTexts::OtherDriveRead.Format3(port, Count(left), Count(m_ids.size()));
    case TransferKind::kWriteParameters:
    case TransferKind::kWriteLanguageText:
        break;
    }
    return TransferTexts::OtherDriveWrite.Format4(port, Count(left), Count(m_ids.size()), Count(unconfirmed));
}

void TransferReplyStep::OnQueueRefused()
{
    if (!m_ended)
        Fail(Result::kNoThread, false, 0);
}

void TransferReplyStep::Continue()
{
    if (m_ended)
        return;
    // An abort takes effect here, between items, after OnReply has entered the last reply in the
    // lists.
    if (m_aborted)
    {
        Finish(wxID_CANCEL);
        return;
    }
    switch (m_host.SendNext())
    {
    case SendResult::kSent:
        break;
    case SendResult::kDone:
        Finish(wxID_OK);
        break;
    case SendResult::kNotQueued:
        // The refusal counts as a failure only when OnQueueRefused runs; going through the event
        // loop keeps Fail and Continue from calling each other without a pause.
        m_host.RetryLater();
        break;
    case SendResult::kNoRecord:
        // Reported at once, without silent retries; the message code is used and kOk is ignored.
        Fail(Result::kOk, true, kNoRecordMessage);
        break;
    }
}

void TransferReplyStep::Fail(ResultCode result, bool reportNow, int messageCode)
{
    ++m_failures;
    // Failures 1 to 3 in a row repeat the item silently, the fourth is reported. Only a success or
    // a skip resets the counter, so a retry the user chose asks again as soon as it fails.
    if (!reportNow && m_failures <= kSilentRetries)
    {
        Continue();
        return;
    }
    const int code = reportNow ? messageCode : TranslateResultCode(result);
    const wxString text =
        ErrorText(m_kind).Format1(FormatResultCodeText(m_host.DescribeID(GetCurrentID()), code));
    // A batch run has nobody to ask: the first reported failure ends it as cancelled.
    if (m_host.IsBatch())
    {
        m_host.WriteConsoleError(text);
        Finish(wxID_CANCEL);
        return;
    }
    const int answer = m_host.AskAbortRetryIgnore(text);
    if (m_ended)
        return; // the run ended while the question was open
    if (answer == wxID_ABORT)
    {
        Finish(wxID_CANCEL);
        return;
    }
    // Ignoring moves past the item; an answer other than abort or ignore sends the same index
    // again.
    if (answer == wxID_IGNORE)
        ++m_index;
    Continue();
}

void TransferReplyStep::Finish(int resultCode)
{
    if (m_ended)
        return;
    // Set before EndRun, so a call that comes back from inside it finds the run ended.
    m_ended = true;
    m_host.EndRun(resultCode);
}
