#include "ModalAnswers.h"

ModalAnswers& ModalAnswers::Get()
{
    static ModalAnswers hook;
    return hook;
}

int ModalAnswers::Enter(wxDialog* dialog)
{
    if (m_handlers.empty())
    {
        m_unexpected.push_back(dialog->GetTitle().utf8_string());
        return wxID_CANCEL;
    }
    Handler handler = std::move(m_handlers.front());
    m_handlers.pop_front();
    return handler(dialog);
}

std::vector<std::string> ModalAnswers::TakeUnexpected()
{
    std::vector<std::string> out;
    out.swap(m_unexpected);
    return out;
}

void ModalAnswers::Reset()
{
    m_handlers.clear();
    m_unexpected.clear();
}
