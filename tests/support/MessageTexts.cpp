/*
 * Pulls plain texts out of recorded message boxes so that tests can compare them as lists.
 */
#include "MessageTexts.h"

namespace testsupport
{
std::vector<wxString> MessageTexts(const qzx::MessageRecorder& recorder)
{
    std::vector<wxString> texts;
    for (const qzx::MessageRequest& request : recorder.Messages())
        texts.push_back(request.message);
    return texts;
}

std::vector<wxString> MessageDetails(const qzx::MessageRecorder& recorder, size_t index)
{
    const auto& messages = recorder.Messages();
    // The range check must come first, and the details may be unset even for a valid index.
    if (index >= messages.size() || !messages[index].details)
        return {};
    return std::vector<wxString>(messages[index].details->begin(), messages[index].details->end());
}
} // namespace testsupport
