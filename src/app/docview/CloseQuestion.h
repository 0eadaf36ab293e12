#pragma once
// The three-button question before a document closes: save the data, discard it, or stay open.
#include <functional>

class wxString;
class wxWindow;
namespace qzx
{
class ResText;
}

enum class CloseAnswer
{
    Stay,    // Abort, the box closed without a choice, or a save that did not happen: the document stays
    Save,    // the first button, and its action succeeded
    Discard, // "&Discard and close"
};

// Asks the question over the parent under "close - <application>" with the buttons firstButton
// (a text with "$1" for "close", e.g. "&Save and $1"), "&Discard and close" and "&Abort"; the first
// button runs save, which saves or writes the data and tells whether it did. A forced close (one that
// cannot be refused) offers no Abort and its box no close box; there a save that did not happen asks
// again, and any other answer discards.
CloseAnswer AskCloseQuestion(wxWindow* parent, const wxString& question, const qzx::ResText& firstButton,
                             bool forced, const std::function<bool()>& save);
