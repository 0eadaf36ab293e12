/*
 * Checks that EscapeXmlText replaces the ampersand, both angle brackets and the double quote, and
 * that the escaped text, wrapped in an element, is read back by XMLNode as the original.
 */
#include "app/core/XmlTextEscape.h"

#include "common.wx/base/formats/XMLNode.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace
{
TEST(XmlTextEscape, EscapesTheFourMarkupCharactersOnly)
{
    EXPECT_EQ(EscapeXmlText("Speed & <torque> \"set\" 'x' \u00e4"),
              "Speed &amp; &lt;torque&gt; &quot;set&quot; 'x' \u00e4");
    // The ampersand of an existing entity is escaped again, so text must be escaped exactly once.
    EXPECT_EQ(EscapeXmlText("&amp;"), "&amp;amp;");
    EXPECT_EQ(EscapeXmlText(""), "");
}

TEST(XmlTextEscape, EscapedTextParsesBackToTheOriginal)
{
    const wxString original = "a&b<c>d"; // the reader knows the three entities of element text
    XMLResults results;
    const XMLNode node =
        XMLNode::ParseString("<Name>" + EscapeXmlText(original) + "</Name>", "Name", &results);
    ASSERT_EQ(results.error, 0);
    EXPECT_EQ(wxString(node.GetText()), original);
}
} // namespace
