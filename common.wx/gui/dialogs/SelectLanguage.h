#pragma once

class wxWindow;

// Lets the user pick one of the languages the "*.text.csv" files offer and stores the
// choice ("LanguageId"). True when the stored language changed; loading it is the caller's
// step (InitLanguage).
bool SelectLanguage(wxWindow* parent);
