/*
 * Defines the error texts for definition files as global objects, each with a section, a key and
 * an English text whose $1 and $2 mark the places for arguments.
 */
#include "device/definitions/DefinitionErrorTexts.h"

namespace DefinitionErrorTexts
{
// Globals in other source files may be constructed earlier, so their constructors must not rely on
// these texts.
qzx::ResTextError CannotOpen("Application", "E1003", "E1003 Can not open '$1'!");
qzx::ResTextError UnknownError("Application", "E8001", "E8001 Unknown error $1");
qzx::ResTextError ErrorsInFile("Application", "E8002", "E8002 Errors in file '$1'.");
qzx::ResTextError ItemMissing("Application", "E8003", "E8003 Item missing : $1");
qzx::ResTextError LabelMissing("Application", "E8004", "E8004 Label missing: $1");
// The only text here with two places: the key goes to $1 and the id to $2.
qzx::ResTextError DefinitionKey("Application", "E8005", "E8005 Key ='$1' ID = $2");
} // namespace DefinitionErrorTexts
