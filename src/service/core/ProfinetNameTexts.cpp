/*
 * Defines the labels, buttons and error texts for the PROFINET name dialog under one context;
 * ProfinetNameMessage picks from the error texts by fault.
 */
#include "service/core/ProfinetNameTexts.h"

namespace ProfinetNameTexts
{
qzx::ResText Name("ProfinetNameDialog", "Name", "PROFINET Name");
// The button type takes its text first and the context second, unlike the other two types, and has
// no separate key.
qzx::ResTextButton Read("&Read", "ProfinetNameDialog");
qzx::ResTextButton Write("&Write", "ProfinetNameDialog");
qzx::ResTextError TooLong("ProfinetNameDialog", "tooLong", "PROFINET name too long");
// For the name "abC" the message ends in "position 3".
qzx::ResTextError InvalidChar("ProfinetNameDialog", "invalidChar", "Invalid character at position $1");
qzx::ResTextError InvalidFirstChar("ProfinetNameDialog", "invalidFirstChar", "Invalid first character");
qzx::ResTextError InvalidLastChar("ProfinetNameDialog", "invalidLastChar", "Invalid last character");
// Shown for an empty name, the reserved port form and too many dots alike.
qzx::ResTextError InvalidName("ProfinetNameDialog", "invalidName", "Invalid PROFINET name");
qzx::ResTextError InvalidSubstring("ProfinetNameDialog", "invalidSubstring", "Invalid substring");
qzx::ResTextError SubTooLong("ProfinetNameDialog", "subTooLong", "Substring too long");
qzx::ResTextError ReadFailed("ProfinetNameDialog", "readFailed", "PROFINET name not read:");
qzx::ResText FirmwareTooOld("ProfinetNameDialog", "firmwareTooOld", "Writing needs firmware $1 or later");
qzx::ResText OfflineCopy("ProfinetNameDialog", "offlineCopy",
                         "Offline copy: another drive answers on the port");
} // namespace ProfinetNameTexts
