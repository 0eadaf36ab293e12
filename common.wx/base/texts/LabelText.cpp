/*
 * Plain string helpers for labels: breaking a text into two lines near its middle, and testing or
 * replacing ASCII digits. Splitting relies on FindBlankNearestMiddle, whose -1 means there is
 * nowhere to break.
 */
#include "common.wx/base/texts/LabelText.h"

bool AppendIfNotEmpty(wxString& text, const wxString& addition)
{
    if (text.empty())
        return false;
    text += addition;
    return true;
}

int FindBlankNearestMiddle(const wxString& text)
{
    const long middle = static_cast<long>(text.length() / 2);
    long best = -1;
    long bestDistance = 0;
    for (size_t i = 0; i < text.length(); ++i)
    {
        if (text[i] != ' ')
            continue;
        const long distance = labs(static_cast<long>(i) - middle);
        // With "ab c d" the middle is 3 and the blanks at 2 and 4 are both 1 away; <= lets the
        // later one win.
        if (best < 0 || distance <= bestDistance)
        {
            best = static_cast<long>(i);
            bestDistance = distance;
        }
    }
    return static_cast<int>(best);
}

void SplitAtMiddleBlank(const wxString& text, wxString& firstLine, wxString& secondLine)
{
    const int blank = FindBlankNearestMiddle(text);
    if (blank < 0)
    {
        firstLine = text;
        secondLine.clear();
        return;
    }
    // The blank itself goes to neither line. The text must not be the same object as firstLine,
    // which is overwritten before Mid reads the text.
    firstLine = text.Left(blank);
    secondLine = text.Mid(blank + 1);
}

void ReplaceDigitsWithEight(wxString& text)
{
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        if (*it >= '0' && *it <= '9')
            *it = '8';
    }
}

bool IsDigitAt(const wxString& text, int index)
{
    return index >= 0 && static_cast<size_t>(index) < text.length() && text[index] >= '0' &&
           text[index] <= '9';
}

bool StartsWithDigit(const wxString& text)
{
    return IsDigitAt(text, 0);
}
