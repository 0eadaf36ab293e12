/*
 * Defines the two texts for failed internal checks and fills in the one for unexpected default
 * cases.
 */
#include "common.wx/base/texts/SoftwareErrorTexts.h"

namespace qzx::SoftwareErrorTexts
{
ResTextError DefaultCase(
    "Application", "SW.DefaultCase",
    "E99998 Software: Unexpected default case encountered, \nvalue=$1 in file \n'$2' \nat line $3");
ResTextError Internal("Application", "SW.Internal",
                      "E99999 Software: Internal error encountered, \nin file \n'$1' \nat line $2");

wxString FormatDefaultCase(long value, const wxString& sourceFile, int line)
{
    return DefaultCase.Format3(wxString::Format("%ld", value), sourceFile, wxString::Format("%d", line));
}
} // namespace qzx::SoftwareErrorTexts
