#pragma once
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Answers every modal dialog a test opens, so no test ever blocks on one.
// A queued handler sees the dialog first: it returns the id to end it with,
// or wxID_NONE to let it show (the handler then ends it itself, e.g. via CallAfter).
// A dialog nobody expected is ended with wxID_CANCEL and recorded.
class ModalAnswers : public wxModalDialogHook
{
public:
    using Handler = std::function<int(wxDialog*)>;

    static ModalAnswers& Get();

    void Expect(Handler handler) { m_handlers.push_back(std::move(handler)); }
    void ExpectAnswer(int id)
    {
        Expect([id](wxDialog*) { return id; });
    }
    size_t PendingHandlers() const { return m_handlers.size(); }

    // Titles of the dialogs that came without a handler; cleared by the call.
    std::vector<std::string> TakeUnexpected();
    void Reset();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override {}

private:
    std::deque<Handler> m_handlers;
    std::vector<std::string> m_unexpected;
};
