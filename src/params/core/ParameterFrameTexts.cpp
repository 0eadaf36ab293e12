/*
 * Defines the frame's text objects, each built from a context, a key and its English wording.
 * Captions and dialog texts are ResText, menu titles and their help lines ResTextMenu. The objects
 * are globals, so the initialisers of globals in other source files must not read them: the
 * language leaves the construction order between source files open.
 */
#include "params/core/ParameterFrameTexts.h"

namespace ParameterFrameTexts
{
qzx::ResText NameNormal("ParameterFrame", "NameNormal", "Parameter");
qzx::ResText NameAdmin("ParameterFrame", "NameAdmin", "Parameter Administration");
qzx::ResText NameMMIAdmin("ParameterFrame", "NameMMIAdmin", "MMI Administration");
// The ampersand marks the access key of a menu title: both parameter titles answer to P, the MMI
// title to M.
qzx::ResTextMenu FileNormal("ParameterFrame", "FileNormal", "&Parameter");
qzx::ResTextMenu FileAdmin("ParameterFrame", "FileAdmin", "&Parameter Administration");
qzx::ResTextMenu FileMMIAdmin("ParameterFrame", "FileMMIAdmin", "&MMI Administration");
qzx::ResTextMenu MenuNewParameter("ParameterFrame", "file.newParameter", "&New Parameter");
qzx::ResTextMenu HelpNewParameter("ParameterFrame", "help file.newParameter", "Insert new Parameter");
qzx::ResTextMenu MenuImportParaConfig("ParameterFrame", "file.importParaConfig", "&Import para config file");
qzx::ResTextMenu HelpImportParaConfig("ParameterFrame", "help file.importParaConfig",
                                      "Import para config file");
qzx::ResTextMenu MenuNewMMIEntry("ParameterFrame", "file.newMMIEntry", "&New MMI-Entry");
qzx::ResTextMenu HelpNewMMIEntry("ParameterFrame", "help file.newMMIEntry", "Insert new MMI-Entry");
qzx::ResTextMenu MenuImportHMIConfig("ParameterFrame", "file.importHMIConfig", "&Import HMI config file");
qzx::ResTextMenu HelpImportHMIConfig("ParameterFrame", "help file.importHMIConfig", "Import HMI config file");
qzx::ResText TitleSelectParaConfig("ParameterFrame", "title.paraconfigdlg", "Select Paraconfig file");
qzx::ResText TitleSelectHMIConfig("ParameterFrame", "title.hmiconfigdlg", "Select HMI config file");
qzx::ResText ParaConfigFiles("ParameterFrame", "paraconfig files", "Paraconfig files");
qzx::ResText HMIConfigFiles("ParameterFrame", "hmiconfig files", "HMI config files");
qzx::ResText TitleCompareDialog("ParameterFrame", "title.comparedlg", "Select compare file");
// From here on the context is no longer "ParameterFrame"; a short key such as "title" is distinct
// only together with its context.
qzx::ResText NewEntryCaption("TextEntryDlg", "caption.newEntry", "New Entry");
qzx::ResText NewEntryMessage("TextEntryDlg", "message.newEntry", "Enter index for new entry");
qzx::ResText DifferentValuesTitle("DifferentValuesDialog", "title", "Different parameter values");
qzx::ResText DifferentValuesMessage("DifferentValuesDialog", "message",
                                    "Value 1 and 2 are different on following parameters:");
} // namespace ParameterFrameTexts
