/*
 * Checks a station name in a fixed order and returns the first fault, which a second function
 * turns into a message. Length and characters are tested first, then both ends, the reserved port
 * form and finally the labels between the dots. The later tests rely on the earlier ones, for
 * instance on a name that is not empty.
 */
#include "service/core/ProfinetNameRule.h"

#include "device/records/ProfinetName.h"
#include "service/core/ProfinetNameTexts.h"

#include <vector>

namespace
{
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Capital letters, underscores, spaces and letters outside a to z all fail.
bool IsNameChar(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || IsDigit(c) || c == '-' || c == '.';
}

bool IsSeparator(wxUniChar c)
{
    return c == '-' || c == '.';
}

// "port-nnn-" at the start.
bool IsPortName(const wxString& name)
{
    // The length test comes first because positions 5 to 8 are read afterwards. "port-001-x"
    // matches, while "port-001" is too short and stays allowed.
    if (name.length() < 9 || !name.StartsWith("port-") || name[8] != '-')
        return false;
    return IsDigit(name[5]) && IsDigit(name[6]) && IsDigit(name[7]);
}

ProfinetNameCheck Fault(ProfinetNameFault fault, size_t position = 0)
{
    return ProfinetNameCheck{fault, position};
}

ProfinetNameCheck CheckLabels(const wxString& name)
{
    // Labels 1 to 3 end at a dot; label 4 is the rest after the third dot.
    std::vector<wxString> labels(1);
    for (size_t i = 0; i < name.length(); ++i)
    {
        if (name[i] != '.')
        {
            labels.back() += name[i];
            continue;
        }
        // Tested before a label is added, so the list stays within kLabelCount and the index into
        // kLabelSlots below stays in range.
        if (labels.size() == Profinet::kLabelCount)
            return Fault(ProfinetNameFault::kTooManyLabels);
        labels.emplace_back();
    }
    for (size_t i = 0; i < labels.size(); ++i)
    {
        if (labels[i].length() > Profinet::kLabelSlots[i].maxLength)
            return Fault(ProfinetNameFault::kSubTooLong);
    }
    // An empty label 2 or 3 that is followed by a further dot.
    for (size_t i = 1; i + 1 < labels.size() && i <= 2; ++i)
    {
        // "a..b" splits into "a", "" and "b" and fails here. The first and last labels need no
        // test, as the name can't begin or end with a dot.
        if (labels[i].empty())
            return Fault(ProfinetNameFault::kInvalidSubstring);
    }
    return Fault(ProfinetNameFault::kNone);
}
} // namespace

ProfinetNameCheck CheckProfinetName(const wxString& name)
{
    if (name.empty())
        return Fault(ProfinetNameFault::kEmpty);
    if (name.length() > kMaxProfinetNameLength)
        return Fault(ProfinetNameFault::kTooLong);
    for (size_t i = 0; i < name.length(); ++i)
    {
        // The position is 1-based: "abC" gives 3.
        if (!IsNameChar(name[i]))
            return Fault(ProfinetNameFault::kInvalidChar, i + 1);
    }
    if (IsSeparator(name[0]))
        return Fault(ProfinetNameFault::kInvalidFirstChar);
    if (IsSeparator(name.Last()))
        return Fault(ProfinetNameFault::kInvalidLastChar);
    // Comes after the last-character test, so "1abc-" is reported for its last character, not its
    // first.
    if (IsDigit(name[0]))
        return Fault(ProfinetNameFault::kInvalidFirstChar);
    if (IsPortName(name))
        return Fault(ProfinetNameFault::kPortName);
    return CheckLabels(name);
}

wxString ProfinetNameMessage(const ProfinetNameCheck& check)
{
    namespace t = ProfinetNameTexts;
    switch (check.fault)
    {
    case ProfinetNameFault::kNone:
        return wxString();
    case ProfinetNameFault::kTooLong:
        return t::TooLong.GetText();
    case ProfinetNameFault::kInvalidChar:
        return t::InvalidChar.Format1(wxString::Format("%d", static_cast<int>(check.position)));
    case ProfinetNameFault::kInvalidFirstChar:
        return t::InvalidFirstChar.GetText();
    case ProfinetNameFault::kInvalidLastChar:
        return t::InvalidLastChar.GetText();
    case ProfinetNameFault::kSubTooLong:
        return t::SubTooLong.GetText();
    case ProfinetNameFault::kInvalidSubstring:
        return t::InvalidSubstring.GetText();
    // These three faults have no text of their own and share the general message below.
    case ProfinetNameFault::kEmpty:
    case ProfinetNameFault::kPortName:
    case ProfinetNameFault::kTooManyLabels:
        break;
    }
    return t::InvalidName.GetText();
}
