#pragma once
// The ways a user starts an edit by typing, for the tests of a fast typist's keys: right after the
// edit before ended with Return, the keypad's Enter or Tab typed into its popup, after arrow keys, or
// as the first edit after the window opened.
#include <wx/defs.h>

#include <ostream>

enum class EditStartKind
{
    kAfterReturn,
    kAfterKeypadEnter,
    kAfterTab,
    kAfterArrowKeys,
    kFirstAfterOpening
};

struct EditStart
{
    const char* name;
    EditStartKind kind;
    int endKey; // the key that ends the edit before, typed into its popup; 0: none
};

inline const EditStart kEditStarts[] = {
    {"AfterReturn", EditStartKind::kAfterReturn, WXK_RETURN},
    {"AfterKeypadEnter", EditStartKind::kAfterKeypadEnter, WXK_NUMPAD_ENTER},
    {"AfterTab", EditStartKind::kAfterTab, WXK_TAB},
    {"AfterArrowKeys", EditStartKind::kAfterArrowKeys, 0},
    {"FirstAfterOpening", EditStartKind::kFirstAfterOpening, 0},
};

inline void PrintTo(const EditStart& start, std::ostream* out)
{
    *out << start.name;
}
