/*
 * Defines the titles and menu texts of the document frames as global objects, each built from a
 * context, a key and an English text. An "&" in a menu text precedes its mnemonic letter.
 */
#include "frames/core/DocumentFrameTexts.h"

namespace DocumentFrameTexts
{
qzx::ResText ActualValuesName("ActualValuesFrame", "Name", "Actual Values");
qzx::ResTextMenu ActualValuesFile("ActualValuesFrame", "File", "&Actual Values");
qzx::ResText ControlName("ControlFrame", "Name", "Control");
qzx::ResTextMenu ControlFile("ControlFrame", "File", "&Control");
qzx::ResText DeviceInfoName("DeviceInfoFrame", "Name", "Device Info");
qzx::ResTextMenu DeviceInfoFile("DeviceInfoFrame", "File", "&Device Info");
qzx::ResText ErrorStateName("ErrorStateFrame", "Name", "Error");
qzx::ResTextMenu ErrorStateFile("ErrorStateFrame", "File", "&Error");
// These two share the ErrorStateFrame context with the title above and differ from it by key.
qzx::ResTextMenu MenuErrorHistory("ErrorStateFrame", "error history", "&History");
qzx::ResTextMenu HelpErrorHistory("ErrorStateFrame", "help error history", "Show error history");
} // namespace DocumentFrameTexts
