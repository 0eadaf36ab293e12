/*
 * Leads from a device result to a readable text in two steps. TranslateResultCode reduces the
 * scattered result numbers to a small message code, and FormatResultCodeText uses that code as an
 * index into a table of messages and fills in the placeholders. The numbers returned by the first
 * must therefore stay in step with the table's order.
 */
#include "app/core/MessageCodes.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/SoftwareErrorTexts.h"

#include <array>

namespace
{
constexpr int kUnknownCommunicationError = 7;
constexpr int kOtherDriveMessage = 48;

// The message texts by code; null where a code has none.
const qzx::ResTextError* MessageText(int code)
{
    using namespace CatalogueTexts;
    static const std::array<const qzx::ResTextError*, 49> kTexts = {
        nullptr, &E201, &E200, &E202, &E211,   &E212,   &E213,   &E229,   &E214, &E215, &E216, &E217, &E218,
        &E219,   &E220, &E221, &E222, &E223,   &E224,   &E225,   &E230,   &E231, &E232, &E233, &E234, &E235,
        &E236,   &E237, &E238, &E239, &E240,   &E241,   &E242,   &E243,   &E244, &E245, &E246, &E247, &E248,
        &E249,   &E290, &E291, &E292, nullptr, nullptr, nullptr, nullptr, &E293, &E226};
    // Covers both codes outside the table and the null entries 43 to 46.
    return code >= 0 && code < static_cast<int>(kTexts.size()) ? kTexts[code] : nullptr;
}
} // namespace

int TranslateResultCode(ResultCode result)
{
    // The single cases come before the ranges below and win over them: 4205 gives 4, although the
    // last range would make it 45.
    switch (result)
    {
    case 0:
        return 0;
    case 1:
        return 9;
    case 2:
        return 10;
    case 3:
        return 5;
    case 4:
        return 6;
    case 5:
        return 11;
    case 6:
        return 12;
    case 7:
        return 8;
    case 4205:
        return 4;
    case Result::kOtherDrive:
        return kOtherDriveMessage;
    default:
        break;
    }
    // The three ranges fill neighbouring blocks of codes: 8 to 14 become 13 to 19, 30 to 49 become
    // 20 to 39, and 4200 to 4207 become 40 to 47. Result 32, for example, gives 22 and so E232.
    if (result >= 8 && result <= 14)
        return result + 5;
    if (result >= 30 && result <= 49)
        return result - 10;
    if (result >= 4200 && result <= 4207)
        return result - 4200 + 40;
    ShowErrorMessage(nullptr,
                     qzx::SoftwareErrorTexts::FormatDefaultCase(result, "inverterDocument", __LINE__));
    return kUnknownCommunicationError;
}

wxString FormatResultCodeText(const wxString& prefix, int messageCode)
{
    return FormatResultCodeText(prefix, messageCode, wxString());
}

wxString FormatResultCodeText(const wxString& prefix, int messageCode, const wxString& port)
{
    wxString text;
    if (const qzx::ResTextError* message = MessageText(messageCode))
    {
        text = message->GetText();
        if (messageCode == kOtherDriveMessage)
            text.Replace("$2", port);
    }
    else
    {
        text = CatalogueTexts::E299.GetText();
        text.Replace("$2", wxString::Format("%d", messageCode));
    }
    // The prefix goes in last, so a "$2" inside it stays as written.
    text.Replace("$1", prefix);
    return text;
}
