#pragma once
#include <wx/string.h>

// Small helpers to lay out label texts.

// Appends the addition to a non-empty text; true when it did.
bool AppendIfNotEmpty(wxString& text, const wxString& addition);
// The index of the blank nearest to length / 2, the later one of two equally near; -1 without blank.
int FindBlankNearestMiddle(const wxString& text);
// Splits at FindBlankNearestMiddle's blank; without a blank the first line is the whole text.
void SplitAtMiddleBlank(const wxString& text, wxString& firstLine, wxString& secondLine);
// Every digit becomes "8" (the widest rendering of a number).
void ReplaceDigitsWithEight(wxString& text);
bool IsDigitAt(const wxString& text, int index);
bool StartsWithDigit(const wxString& text);
