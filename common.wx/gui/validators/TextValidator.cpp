/*
 * Filters the keys typed into a text control and checks its finished text, both with the syntax
 * checker the validator owns. A key meets OnKeyDown first and OnChar after it; both ask
 * RefusesKey, and a refused key goes no further because its event is not skipped. Validate follows
 * another path: GetError fetches the text, CheckText tries the syntax and then the virtual
 * CheckValue, and the resulting code selects the message shown. The constructors replace a null
 * checker by a plain SyntaxChecker, so the other methods use m_checker without a test.
 */
#include "common.wx/gui/validators/TextValidator.h"

#include "common.wx/base/texts/ResTextError.h"
#include "common.wx/base/texts/ShowMessage.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

namespace qzx
{
namespace
{
ResTextError TextOk("TextValidator", "OK", "valid.");
ResTextError TextInvalidNumber("TextValidator", "InvalidNumber", "Invalid number!");
ResTextError TextErrMin("TextValidator", "ErrMin", "Value too small!");
ResTextError TextErrMax("TextValidator", "ErrMax", "Value too large!");
ResTextError TextErrLen("TextValidator", "ErrLen", "Text too long!");
ResTextError TextUnknown("TextValidator", "Unknown", "Unknown error # $1!");
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(TextValidator, wxTextValidator);

wxBEGIN_EVENT_TABLE(TextValidator, wxTextValidator)
    EVT_CHAR(TextValidator::OnChar)
    EVT_KEY_DOWN(TextValidator::OnKeyDown)
wxEND_EVENT_TABLE()

TextValidator::TextValidator(const SyntaxChecker* prototype)
    : wxTextValidator(wxFILTER_NONE, nullptr),
      m_checker(prototype ? prototype->Clone() : std::make_unique<SyntaxChecker>())
{
}

TextValidator::TextValidator(std::unique_ptr<SyntaxChecker> checker)
    : wxTextValidator(wxFILTER_NONE, nullptr),
      m_checker(checker ? std::move(checker) : std::make_unique<SyntaxChecker>())
{
}

// The unique_ptr member rules out a default copy; cloning gives each validator a checker of its
// own.
TextValidator::TextValidator(const TextValidator& other)
    : wxTextValidator(other), m_checker(other.m_checker->Clone())
{
}

TextValidator::~TextValidator() = default;

// wxWindow::SetValidator keeps the result of Clone, not the object passed in. A derived class with
// members or overrides of its own must override this too, or its window gets a plain
// TextValidator.
wxObject* TextValidator::Clone() const
{
    return new TextValidator(*this);
}

int TextValidator::CheckValue(const wxString&) const
{
    return kValid;
}

int TextValidator::CheckText(const wxString& text) const
{
    if (!m_checker->AcceptText(text))
        return kInvalidNumber;
    return CheckValue(text);
}

int TextValidator::GetError() const
{
    const auto* control = dynamic_cast<wxTextCtrl*>(GetWindow());
    // IsEnabled is also false under a disabled parent, so such a field does not hold up
    // validation.
    if (!control || !control->IsEnabled())
        return kValid;
    return CheckText(control->GetValue());
}

wxString TextValidator::GetErrorText(int code)
{
    switch (code)
    {
    case kValid:
        return TextOk.GetText();
    case kInvalidNumber:
        return TextInvalidNumber.GetText();
    case kTooSmall:
        return TextErrMin.GetText();
    case kTooLarge:
        return TextErrMax.GetText();
    case kTooLong:
        return TextErrLen.GetText();
    default:
        return TextUnknown.Format1(wxString::Format("%d", code));
    }
}

bool TextValidator::Validate(wxWindow* parent)
{
    const int code = GetError();
    if (code == kValid)
        return true;
    ShowErrorMessage(parent, GetErrorText(code), MSG_ICON_ERROR | MSG_CLOSE);
    return false;
}

bool TextValidator::IsFilteredKeyCode(int keyCode)
{
    // Backspace (8), Tab (9) and Return (13) lie below 32 and Delete is 127, so these editing keys
    // pass without being put to the checker.
    return keyCode >= 32 && keyCode <= 300 && keyCode != 127;
}

bool TextValidator::RefusesKey(int keyCode)
{
    if (!GetWindow() || !IsFilteredKeyCode(keyCode) || AcceptChar(static_cast<wchar_t>(keyCode)))
        return false;
    if (!wxValidator::IsSilent())
        wxBell();
    return true;
}

void TextValidator::OnChar(wxKeyEvent& event)
{
    if (!RefusesKey(event.GetKeyCode()))
        event.Skip();
}

void TextValidator::OnKeyDown(wxKeyEvent& event)
{
    // Shortcuts must pass unjudged: otherwise Ctrl+C would be dropped wherever the checker refuses
    // the letter C. WXK_NONE marks a key without a character.
    const int character = static_cast<int>(event.GetUnicodeKey());
    if (event.ControlDown() || event.AltDown() || character == WXK_NONE || !RefusesKey(character))
        event.Skip();
}
} // namespace qzx
