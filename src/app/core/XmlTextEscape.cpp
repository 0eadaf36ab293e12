/*
 * Replaces the XML special characters in one pass over the text.
 */
#include "app/core/XmlTextEscape.h"

wxString EscapeXmlText(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUniChar c = *it;
        // Each source character is looked at once, so the ampersand of an inserted entity is not
        // escaped again. Text that is already escaped does get escaped a second time.
        if (c == '&')
            escaped += wxS("&amp;");
        else if (c == '<')
            escaped += wxS("&lt;");
        else if (c == '>')
            escaped += wxS("&gt;");
        else if (c == '"')
            escaped += wxS("&quot;");
        else
            escaped += c;
    }
    return escaped;
}
