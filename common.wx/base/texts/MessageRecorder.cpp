/*
 * Captures message boxes by making itself the current presenter and putting the saved one back at
 * destruction, so nested recorders must end in reverse order.
 */
#include "common.wx/base/texts/MessageRecorder.h"

namespace qzx
{
MessageRecorder::MessageRecorder(AnswerFunction answer)
    : m_answer(std::move(answer)), m_previous(MessagePresenter::Set(this))
{
}

MessageRecorder::~MessageRecorder()
{
    MessagePresenter::Set(m_previous);
}

int MessageRecorder::Present(const MessageRequest& request)
{
    m_messages.push_back(request);
    // Queued answers go first, oldest first, and each serves one box; the answer function is not
    // called for it.
    if (!m_queued.empty())
    {
        const int id = m_queued.front();
        m_queued.pop_front();
        return id;
    }
    return m_answer ? m_answer(request) : request.CloseAnswer();
}

std::vector<MessageRequest> MessageRecorder::Take()
{
    std::vector<MessageRequest> out;
    out.swap(m_messages);
    return out;
}
} // namespace qzx
