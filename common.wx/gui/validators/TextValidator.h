#pragma once
#include "common.wx/base/numbers/SyntaxChecker.h"

#include <wx/valtext.h>

#include <memory>

namespace qzx
{
// A text validator that owns a syntax checker: it drops typed characters the checker refuses
// and, when its window validates, checks the text for syntax and then for range or length,
// showing the reason in the error box when the text is wrong.
class TextValidator : public wxTextValidator
{
public:
    // Error codes of CheckText / CheckValue.
    static constexpr int kValid = 0;
    static constexpr int kInvalidNumber = 1;
    static constexpr int kTooSmall = 2;
    static constexpr int kTooLarge = 3;
    static constexpr int kTooLong = 4;

    // Keeps a clone of the prototype (the caller keeps the prototype); without one every text
    // is accepted.
    explicit TextValidator(const SyntaxChecker* prototype = nullptr);
    TextValidator(const TextValidator& other);
    ~TextValidator() override;

    wxObject* Clone() const override;
    // Shows the error text of GetError() in the error box and returns false when the text is wrong.
    bool Validate(wxWindow* parent) override;
    // Range or length check of a text that passed the syntax check; 0 in the base.
    virtual int CheckValue(const wxString& text) const;

    bool AcceptChar(wchar_t c) const { return m_checker->AcceptChar(c); }
    // kInvalidNumber when the checker refuses the text, else CheckValue.
    int CheckText(const wxString& text) const;
    // CheckText of the text control's value; 0 without a window, for a window that is not a text
    // control and for a disabled control.
    int GetError() const;
    // The (translated) text of an error code.
    static wxString GetErrorText(int code);
    // Key codes the filter judges: 32 to 300 except 127.
    static bool IsFilteredKeyCode(int keyCode);

    const SyntaxChecker& GetChecker() const { return *m_checker; }

protected:
    // Takes the checker (a base checker when null).
    explicit TextValidator(std::unique_ptr<SyntaxChecker> checker);

    // Error code of a converted value against an inclusive range.
    template <typename T>
    static int CheckRange(bool converted, T value, T minimum, T maximum)
    {
        if (!converted)
            return kInvalidNumber;
        if (value < minimum)
            return kTooSmall;
        if (value > maximum)
            return kTooLarge;
        return kValid;
    }

private:
    void OnChar(wxKeyEvent& event);
    // GTK's entry removes its selected text for a typed character before the character event can
    // refuse it: a refused character is stopped already when its key goes down.
    void OnKeyDown(wxKeyEvent& event);
    bool RefusesKey(int keyCode);

    std::unique_ptr<SyntaxChecker> m_checker;

    wxDECLARE_DYNAMIC_CLASS(TextValidator);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
