/*
 * Defines the three texts shown before manual control starts, each built from the shared context
 * string, its own key and the English wording; the blank line and line breaks inside the message
 * are part of that wording.
 */
#include "service/core/ControlWarningTexts.h"

namespace ControlWarningTexts
{
qzx::ResText Title("WarnManControl", "title", "Manual Control");
qzx::ResText
    Message("WarnManControl", "message",
            "Please make sure that no danger is caused by the drive, before activating manual control!\n\n"
            "- Drive settings will be changed.\n- The drive may be charged.\n- The drive may start.\n"
            "- External devices like brakes or braking resistors might be activated.\n"
            "- After switching off manual control settings are reverted. This might cause a restart of "
            "the drive!");
qzx::ResText Security("WarnManControl", "security", "I have read and understood the safety instructions");
} // namespace ControlWarningTexts
