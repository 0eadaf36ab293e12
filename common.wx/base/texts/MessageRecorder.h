#pragma once
#include "common.wx/base/texts/MessagePresenter.h"

#include <deque>
#include <functional>
#include <vector>

namespace qzx
{
// A presenter that shows nothing: it records every message box and answers it. It
// installs itself for its lifetime and then puts the previous presenter back.
// The answer is the next queued one, else the answer function's, else the box's
// CloseAnswer (what closing it without a choice gives).
class MessageRecorder : public MessagePresenter
{
public:
    using AnswerFunction = std::function<int(const MessageRequest&)>;

    explicit MessageRecorder(AnswerFunction answer = {});
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    int Present(const MessageRequest& request) override;

    void QueueAnswer(int id) { m_queued.push_back(id); }
    const std::vector<MessageRequest>& Messages() const { return m_messages; }
    // The recorded messages; the record is emptied.
    std::vector<MessageRequest> Take();

private:
    AnswerFunction m_answer;
    std::deque<int> m_queued;
    std::vector<MessageRequest> m_messages;
    MessagePresenter* m_previous;
};
} // namespace qzx
