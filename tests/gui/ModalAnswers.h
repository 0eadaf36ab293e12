#pragma once
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

// Answers every modal dialog a test opens, so no test ever blocks on one.
// A queued handler sees the dialog first: it returns the id to end it with,
// or wxID_NONE to let it show (the handler then ends it itself, e.g. via CallAfter).
// A dialog nobody expected is ended with wxID_CANCEL and recorded.
// A handler may name the dialog it is for (its class or its title): another dialog that comes in its
// turn fails the test, is ended with wxID_CANCEL and recorded, and the handler waits for its own.
class ModalAnswers : public wxModalDialogHook
{
public:
    using Handler = std::function<int(wxDialog*)>;

    // The dialog a handler is for, as a failure names it.
    struct For
    {
        std::string what;
        std::function<bool(wxDialog*)> matches;
    };
    // A dialog of the class (or of a class derived from it).
    template <class Dialog>
    static For OfClass()
    {
        return {std::string("a dialog of class ") + ReadableTypeName(typeid(Dialog)),
                [](wxDialog* dialog) { return dynamic_cast<Dialog*>(dialog) != nullptr; }};
    }
    static For Titled(const wxString& title);

    static ModalAnswers& Get();

    // For whatever modal dialog comes next.
    void Expect(Handler handler) { m_handlers.push_back({{}, std::move(handler)}); }
    void Expect(For dialog, Handler handler)
    {
        m_handlers.push_back({std::move(dialog), std::move(handler)});
    }
    void ExpectAnswer(int id)
    {
        Expect([id](wxDialog*) { return id; });
    }
    void ExpectAnswer(For dialog, int id)
    {
        Expect(std::move(dialog), [id](wxDialog*) { return id; });
    }
    // Before every handler queued: for a dialog that passes the hook again on its way to the screen
    // (a native file dialog), whose second pass is no other dialog's turn.
    void ExpectFirst(Handler handler) { m_handlers.push_front({{}, std::move(handler)}); }
    size_t PendingHandlers() const { return m_handlers.size(); }

    // Titles of the dialogs that came without a handler; cleared by the call.
    std::vector<std::string> TakeUnexpected();
    void Reset();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override {}

private:
    struct Expected
    {
        For dialog; // empty: any
        Handler handler;
    };
    static std::string ReadableTypeName(const std::type_info& type);

    std::deque<Expected> m_handlers;
    std::vector<std::string> m_unexpected;
};
