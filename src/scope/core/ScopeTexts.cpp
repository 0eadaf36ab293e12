/*
 * Defines the oscilloscope's texts as global objects, each built from a context, a key and an
 * English wording. They are set up with the program's other globals, so initialisers in other
 * source files should not count on them being ready.
 */
#include "scope/core/ScopeTexts.h"

namespace ScopeTexts
{
qzx::ResText Time("Oscilloscope", "time", "Time");
qzx::ResText Timestamp("Oscilloscope", "timestamp", "Timestamp");
qzx::ResText TitleSaveImage("Oscilloscope", "title.save image", "Select image file");
qzx::ResText TitleSaveData("Oscilloscope", "title.save data", "Select data file");
qzx::ResText TitleScopeData("OscilloscopeFrame", "title.scopeData", "Select scope data file");
qzx::ResText MessageAddComment("Oscilloscope", "message.add comment", "Enter comment");
qzx::ResText TitleAddComment("Oscilloscope", "title.add comment", "Add Comment");
// In wxWidgets menus the ampersand marks the mnemonic letter; the three menu entries use I, D and
// A, which do not collide.
qzx::ResTextMenu MenuExportImage("Oscilloscope", "export image", "Export &image file");
qzx::ResTextMenu HelpExportImage("Oscilloscope", "help export image", "Export current diagram as image file");
qzx::ResTextMenu MenuExportData("Oscilloscope", "export data", "Export &data file");
qzx::ResTextMenu HelpExportData("Oscilloscope", "help export data", "Export current data");
qzx::ResTextMenu MenuAddComment("Oscilloscope", "add comment", "&Add comment");
qzx::ResTextMenu HelpAddComment("Oscilloscope", "help add comment", "Add comment");
} // namespace ScopeTexts
