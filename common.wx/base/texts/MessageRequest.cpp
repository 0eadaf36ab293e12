/*
 * Works out the close answer from the style bits, the first match winning.
 */
#include "common.wx/base/texts/MessageRequest.h"

#include <wx/defs.h>

namespace qzx
{
int MessageRequest::CloseAnswer() const
{
    // MSG_CANCEL outranks the escape bits, even in the custom form.
    if (!custom || (style & MSG_CANCEL))
        return wxID_CANCEL;
    if (style & MSG_ESCAPE_FIRST)
        return ids[0];
    if (style & MSG_ESCAPE_SECOND)
        return ids[1];
    if (style & MSG_ESCAPE_THIRD)
        return ids[2];
    return wxID_CANCEL;
}
} // namespace qzx
