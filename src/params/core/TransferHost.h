#pragma once
// What a transfer run needs of its dialog: sending the next item, the question about an item that
// keeps failing, the console, and the end of the run.
#include "device/records/NativeID.h"

#include <wx/string.h>

// What sending the item at the current index came to.
enum class SendResult
{
    kSent,      // the request is queued; its reply follows
    kDone,      // nothing more to send: the run is complete
    kNotQueued, // the queue refused the request
    kNoRecord   // the item's record cannot be built from its object
};

class TransferHost
{
public:
    virtual ~TransferHost() = default;

    // Queues the request for the item at the current index (an implementation may first pass over
    // items it does not send, advancing the index).
    virtual SendResult SendNext() = 0;
    // Stores the result and closes the link; replies that follow are ignored.
    virtual void EndRun(int resultCode) = 0;
    // Runs TransferReplyStep::OnQueueRefused a little later, from the event loop.
    virtual void RetryLater() = 0;
    // The item's name for error texts.
    virtual wxString DescribeID(NativeID id) const = 0;
    // The question about a failing item: wxID_ABORT, wxID_RETRY or wxID_IGNORE.
    virtual int AskAbortRetryIgnore(const wxString& text) = 0;
    virtual bool IsBatch() const = 0;
    virtual void WriteConsoleError(const wxString& text) = 0;
};
