/*
 * wxWidgets calls Enter when a dialog is about to go modal, provided the hook is registered; a
 * result other than wxID_NONE ends the dialog unseen. The front handler is used up only when its
 * dialog matches.
 */
#include "ModalAnswers.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

ModalAnswers& ModalAnswers::Get()
{
    static ModalAnswers hook;
    return hook;
}

ModalAnswers::For ModalAnswers::Titled(const wxString& title)
{
    return {"the dialog '" + title.utf8_string() + "'",
            [title](wxDialog* dialog) { return dialog->GetTitle() == title; }};
}

std::string ModalAnswers::ReadableTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangled name is allocated with malloc, so it is released with free.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

int ModalAnswers::Enter(wxDialog* dialog)
{
    const std::string title = dialog->GetTitle().utf8_string();
    if (m_handlers.empty())
    {
        m_unexpected.push_back(title);
        return wxID_CANCEL;
    }
    if (const For& meant = m_handlers.front().dialog; meant.matches && !meant.matches(dialog))
    {
        ADD_FAILURE() << "the dialog '" << title << "' came where the test waited for " << meant.what;
        m_unexpected.push_back(title);
        return wxID_CANCEL;
    }
    // Taken off the queue before the call, since the handler may queue more answers or open a
    // dialog that enters here again.
    Handler handler = std::move(m_handlers.front().handler);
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
