/*
 * Exercises a map of named wxVariant entries through its public calls: setting under the different
 * modes, the state of an entry, renaming and copying, strict and converting reads, and XML
 * storage. The tests share no map, so they can run in any order. Inside one test the order
 * matters, because later expectations build on the types and states left by earlier calls. The XML
 * tests either write a map below a root node and read it into a second map, or hand ReadXML a text
 * that bends the format.
 */
#include "common.wx/base/values/PropertyMap.h"

#include "common.wx/base/values/ColourVariantData.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common/CLocaleGuard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The hash starts at 0 and becomes hash * 65599 + unit for each UTF-16 unit, modulo 2^32. For "ab"
// that is 97 * 65599 + 98 = 6363201; "value" is long enough to overflow 32 bits and so pins the
// wrap-around.
TEST(PropertyMapNameHash, KnownValues)
{
    EXPECT_EQ(NameHash(""), 0u);
    EXPECT_EQ(NameHash("a"), 97u);
    EXPECT_EQ(NameHash("ab"), 6363201u);
    EXPECT_EQ(NameHash("value"), 632064625u);
    // Characters beyond the BMP count as their two UTF-16 units.
    EXPECT_EQ(NameHash(wxString(L"\U0001F600")), 0xD83Du * 65599u + 0xDE00u);
}

// One row of the mode table: mode and present set the scene, the other fields hold the outcome.
// Rows are filled by position, so a field inserted or moved here shifts the meaning of the whole
// table.
struct SetModeCase
{
    // An int instead of a SetMode, so that rows can also hold numbers such as 42 and -1; the test
    // casts them.
    int mode;
    bool present;      // the name is in the map (a non-convertible "double" 1.0, state New)
    bool result;       // what Set answers
    const char* type;  // the entry's type afterwards ("" when there is none)
    // Compared just when type is not empty; rows that end without an entry carry 0 as a filler.
    double value;      // its value as a double
    bool modifiedFlag; // the flag after the call
};

class PropertyMapSetMode : public testing::TestWithParam<SetModeCase>
{
};

TEST_P(PropertyMapSetMode, FollowsTheTable)
{
    const SetModeCase& c = GetParam();
    PropertyMap map;
    if (c.present)
    {
        // Asserted, because a failed setup would turn the row into one for an absent name.
        ASSERT_TRUE(map.SetDouble("limit_hi", 1.0));
    }
    bool flag = false;
    // Where a present double takes the new value, the long 5 arrives as 5.0 and the type stays
    // "double". An absent name gets the long as it is.
    EXPECT_EQ(map.Set(SetMode(c.mode), "limit_hi", MakeLongVariant(5), &flag), c.result);
    EXPECT_EQ(flag, c.modifiedFlag);
    EXPECT_EQ(map.Has("limit_hi"), c.type[0] != 0);
    if (c.type[0])
    {
        EXPECT_EQ(map.GetTypeName("limit_hi"), c.type);
        EXPECT_EQ(map.GetAsDouble("limit_hi", -1), c.value);
        // An entry added by the call stays New although the flag reports true. Modified is
        // expected when the existing 1.0 was replaced, so mode 0 ends in Modified for a present
        // name and in New for an absent one.
        const bool changed = c.present && c.value != 1.0;
        EXPECT_EQ(map.GetState("limit_hi"), changed ? PropertyState::Modified : PropertyState::New);
    }
}

// The answer alone does not tell whether the value was stored: modes 3 and 5 both keep the old
// 1.0, yet 3 answers false and 5 true. Mode 8 removes a present entry and leaves the flag false,
// so the flag does not report a removal. Of the odd numbers, 42 refuses on a present name and -1
// adds on an absent one, as modes 3 and 4 do.
INSTANTIATE_TEST_SUITE_P(
    Table, PropertyMapSetMode,
    testing::Values(
        // present: a long 5 set on a double 1.0 that is not convertible
        SetModeCase{0, true, true, "double", 5.0, true}, SetModeCase{1, true, true, "double", 5.0, true},
        SetModeCase{2, true, true, "double", 5.0, true}, SetModeCase{3, true, false, "double", 1.0, false},
        SetModeCase{4, true, false, "double", 1.0, false}, SetModeCase{5, true, true, "double", 1.0, false},
        SetModeCase{6, true, false, "double", 1.0, false}, SetModeCase{7, true, false, "double", 1.0, false},
        SetModeCase{8, true, true, "", 0, false}, SetModeCase{42, true, false, "double", 1.0, false},
        // absent
        SetModeCase{0, false, true, "long", 5, true}, SetModeCase{1, false, false, "", 0, false},
        SetModeCase{2, false, true, "", 0, false}, SetModeCase{3, false, true, "long", 5, true},
        SetModeCase{4, false, true, "long", 5, true}, SetModeCase{5, false, true, "long", 5, true},
        SetModeCase{6, false, false, "", 0, false}, SetModeCase{7, false, true, "", 0, false},
        SetModeCase{8, false, true, "long", 5, true}, SetModeCase{-1, false, true, "long", 5, true}));

// ClearModified, SetConvertible and ConvertTo take "*" for the whole map, so an entry with that
// name could not be addressed alone. The mode used here would otherwise add, hence the check that
// the map stays empty.
TEST(PropertyMapSet, ForbiddenNames)
{
    PropertyMap map;
    for (const char* name : {"", "*", "?"})
        EXPECT_FALSE(map.Set(SetMode::AssignOrAdd, name, MakeLongVariant(1))) << name;
    EXPECT_EQ(map.GetCount(), 0u);
}

TEST(PropertyMapSet, EqualValueChangesNothing)
{
    PropertyMap map;
    map.SetString("label", "Speed");
    bool flag = false;
    EXPECT_TRUE(map.Set(SetMode::AssignOrAdd, "label", wxVariant(wxString("Speed")), &flag));
    EXPECT_FALSE(flag);
    EXPECT_EQ(map.GetState("label"), PropertyState::New);
    EXPECT_FALSE(map.IsModified("label"));

    map.ClearModified("label");
    EXPECT_TRUE(map.Set(SetMode::AssignOrAdd, "label", wxVariant(wxString("Torque")), &flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(map.IsModified("label"));
    EXPECT_TRUE(map.AnyModified());

    // A missing value stays the same missing value.
    map.SetDouble("value", std::nan(""));
    // Moves the entry from New to Unchanged, so a wrongly noticed change would show as Modified.
    // NaN differs from itself under ==, and a plain comparison would see such a change here.
    map.ClearAllModified();
    // Still true from the change to "Torque"; without the reset the check below could not tell an
    // untouched flag from a reported change.
    flag = false;
    EXPECT_TRUE(map.Set(SetMode::AssignOrAdd, "value", wxVariant(std::nan("")), &flag));
    EXPECT_FALSE(flag);
    EXPECT_EQ(map.GetState("value"), PropertyState::Unchanged);
}

TEST(PropertyMapSet, ConvertibleEntryTakesAnotherKind)
{
    PropertyMap map;
    map.SetDouble("x", 1.5);
    EXPECT_FALSE(map.SetString("x", "text"));
    // The permission belongs to the entry. With it the same call that was just refused replaces
    // value and kind, and the entry goes from New to Modified.
    map.SetConvertible("x", true);
    EXPECT_TRUE(map.IsConvertible("x"));
    EXPECT_TRUE(map.SetString("x", "text"));
    EXPECT_EQ(map.GetTypeName("x"), "string");
    EXPECT_EQ(map.GetState("x"), PropertyState::Modified);
}

TEST(PropertyMapSet, LockedEntryRefusesChangesButCanBeRemoved)
{
    PropertyMap map;
    map.SetLong("n", 1);
    // The lock is written straight to the entry that Find returns. From here on marking and
    // clearing count 0 entries, even through "*", and both assigning and converting are refused.
    map.Find("n")->SetState(PropertyState::Locked);
    EXPECT_FALSE(map.SetLong("n", 2));
    EXPECT_FALSE(map.Set(SetMode::ConvertOrAdd, "n", wxVariant(2.0)));
    EXPECT_EQ(map.MarkModified("n"), 0u);
    EXPECT_EQ(map.ClearModified("*"), 0u);
    EXPECT_EQ(map.GetState("n"), PropertyState::Locked);
    EXPECT_EQ(map.GetAsLong("n", 0), 1);
    // The lock does not hold back a removal. The 3 is not stored, since a present name is removed
    // and the value matters just for an absent one.
    EXPECT_TRUE(map.Set(SetMode::RemoveOrAdd, "n", MakeLongVariant(3)));
    EXPECT_FALSE(map.Has("n"));
}

TEST(PropertyMapState, Marking)
{
    PropertyMap map;
    map.SetLong("a", 1);
    map.SetLong("b", 2);
    map.SetLong("c", 3);
    EXPECT_FALSE(map.IsModified("a"));
    EXPECT_FALSE(map.AnyModified());
    // The numbers returned count entries whose state changed, not entries matched. With "a" marked
    // already, MarkAllModified reaches "b" and "c" and answers 2; clearing then changes three, and
    // clearing again changes none.
    EXPECT_EQ(map.MarkModified("a"), 1u);
    EXPECT_TRUE(map.IsModified("a"));
    EXPECT_EQ(map.MarkModified("a"), 0u);
    EXPECT_EQ(map.MarkAllModified(), 2u);
    EXPECT_EQ(map.ClearAllModified(), 3u);
    EXPECT_EQ(map.ClearAllModified(), 0u);
    EXPECT_EQ(map.GetState("b"), PropertyState::Unchanged);
    EXPECT_EQ(map.GetState("zzz"), PropertyState::Absent);
    EXPECT_EQ(map.MarkModified("zzz"), 0u);
}

TEST(PropertyMapEdit, RemoveRenameAndCopy)
{
    PropertyMap map;
    map.SetLong("a", 1);
    map.SetLong("b", 2);
    map.SetLong("c", 3);
    EXPECT_TRUE(map.Remove("b"));
    EXPECT_FALSE(map.Remove("b"));
    // Asserted, because the next line dereferences position 1. Removing "b" closed the gap, so "c"
    // moved from position 2 to 1, and a position equal to the count gives a null pointer.
    ASSERT_EQ(map.GetCount(), 2u);
    EXPECT_EQ(map.GetAt(1)->GetName(), "c");
    EXPECT_EQ(map.GetAt(2), nullptr);

    map.MarkModified("c");
    // The new name comes first, the current one second. A new name already in use or a current
    // name not in the map makes the call fail, so a rename cannot merge two entries.
    EXPECT_FALSE(map.RenameProperty("a", "c"));
    EXPECT_FALSE(map.RenameProperty("d", "x"));
    EXPECT_TRUE(map.RenameProperty("label", "c"));
    EXPECT_EQ(map.GetAt(1)->GetName(), "label");
    // The entry carries its hash beside its name, so a rename has to renew both. Position, value
    // and the Modified mark stay.
    EXPECT_EQ(map.GetAt(1)->GetNameHash(), NameHash("label"));
    EXPECT_TRUE(map.IsModified("label"));
    EXPECT_EQ(map.GetAsLong("label", 0), 3);

    PropertyMap other;
    other.SetString("unit", "V");
    other.SetDouble("a", 2.0);
    // The order is target name, source map, source name; without the last, the target name is
    // looked up in the source. A name the source lacks counts as success and adds nothing.
    EXPECT_TRUE(map.SetPropertyFrom(SetMode::AssignOrAdd, "u", other, "unit"));
    EXPECT_EQ(map.GetString("u", ""), "V");
    EXPECT_TRUE(map.SetPropertyFrom(SetMode::AssignOrAdd, "missing", other));
    EXPECT_FALSE(map.Has("missing"));
    // "a" is a long and not convertible: the double is refused, "unit" still arrives.
    EXPECT_FALSE(map.SetPropertiesFrom(other, SetMode::AssignOrAdd));
    EXPECT_EQ(map.GetString("unit", ""), "V");
    // This mode turns the incoming 2.0 into the kind of the existing entry, so "a" stays a long
    // and now holds 2.
    EXPECT_TRUE(map.SetPropertiesFrom(other, SetMode::ConvertOrAdd));
    EXPECT_EQ(map.GetTypeName("a"), "long");
    EXPECT_EQ(map.GetAsLong("a", 0), 2);

    PropertyMap copy(map);
    // Self-assignment must not clear the entries before they are copied.
    copy = copy;
    EXPECT_EQ(copy.GetCount(), map.GetCount());
    EXPECT_EQ(copy.GetState("label"), PropertyState::Modified);
}

TEST(PropertyMapConvert, OneNameOrAll)
{
    PropertyMap map;
    map.SetString("s", "1.5");
    map.SetLong("n", 2);
    // Without the convertible mark a single name answers true although its type stays "string",
    // while "*" answers false. After converting one name, look at its type to learn what happened.
    EXPECT_TRUE(map.ConvertTo("s", "double"));
    EXPECT_EQ(map.GetTypeName("s"), "string");
    EXPECT_FALSE(map.ConvertTo("*", "double"));
    map.SetConvertible("*", true);
    EXPECT_TRUE(map.ConvertTo("*", "double"));
    EXPECT_EQ(map.GetDouble("s", 0), 1.5);
    EXPECT_EQ(map.GetDouble("n", 0), 2.0);
    // Converting the long 2 to 2.0 does not count as a modification.
    EXPECT_EQ(map.GetState("n"), PropertyState::New);
    EXPECT_TRUE(map.ConvertTo("absent", "double"));
}

// The GetAs calls convert and use the default where no conversion applies. GetBool, GetDouble and
// GetString want the exact kind, so GetDouble answers its default 3 for the long -1.
TEST(PropertyMapRead, StrictAndConvertingReads)
{
    PropertyMap map;
    map.SetString("empty", "");
    map.SetString("abc", "abc");
    map.SetString("hex", "0x10");
    map.SetString("yes", "Yes");
    map.SetString("on", "on");
    map.SetDouble("half", 0.5);
    map.SetLong("minus", -1);
    map.SetULong("max", 4294967295u);
    map.SetBool("flag", true);

    EXPECT_TRUE(std::isnan(map.GetAsDouble("empty", 7)));
    EXPECT_EQ(map.GetAsDouble("abc", 7), 7);
    // Reading as a long uses base 10 and stops at the x, which gives 0 and not the default 7.
    // Reading as unsigned follows the 0x prefix and gives 16.
    EXPECT_EQ(map.GetAsLong("hex", 7), 0);
    EXPECT_EQ(map.GetAsULong("hex", 7), 16u);
    EXPECT_TRUE(map.GetAsBool("yes", false));
    // "on" is not a known word for true or false, so whichever default is passed comes back.
    EXPECT_TRUE(map.GetAsBool("on", true));
    EXPECT_FALSE(map.GetAsBool("on", false));
    // 0.5 is cut to the integer 0 before it is tested, hence false even with the default true.
    EXPECT_FALSE(map.GetAsBool("half", true));
    EXPECT_EQ(map.GetAsULong("minus", 0), 4294967295u);
    EXPECT_EQ(map.GetAsDouble("max", 0), 4294967295.0);
    EXPECT_EQ(map.GetAsString("max"), "4294967295");
    EXPECT_EQ(map.GetAsString("none", "dflt"), "dflt");
    EXPECT_EQ(map.GetAsFloat("half", 0), 0.5f);

    EXPECT_TRUE(map.GetBool("flag"));
    EXPECT_FALSE(map.GetBool("yes"));
    EXPECT_EQ(map.GetDouble("minus", 3), 3);
    EXPECT_EQ(map.GetString("half", "d"), "d");
    // An absent name has the same type name as an entry holding a null value; Has tells the two
    // apart.
    EXPECT_EQ(map.GetTypeName("none"), "null");
    EXPECT_TRUE(map.IsType("max", "ulong"));
    EXPECT_TRUE(map.GetVariant("none").IsNull());
    EXPECT_EQ(map.GetVariantOr("none", wxVariant(2.0)).GetDouble(), 2.0);
}

TEST(PropertyMapRead, SizesAndPositions)
{
    PropertyMap map;
    map.SetLong("width", 10);
    map.SetString("height", "7");
    map.SetDouble("scaling factor", 1.5);
    map.SetLong("x", -3);
    EXPECT_EQ(map.GetSize("width", "height", wxSize(1, 2)), wxSize(10, 7));
    // Stored values replace the defaults and are then scaled: 10 * 1.5 = 15, and the text "7"
    // gives 10.5, cut to 10.
    EXPECT_EQ(map.GetScaledSize(wxSize(1, 2)), wxSize(15, 10));
    // Defaults are scaled too: "y" is absent, so 5 * 1.5 = 7.5 becomes 7. For "x", -4.5 is cut
    // towards zero to -4, where rounding down would give -5.
    EXPECT_EQ(map.GetScaledPosition(wxPoint(4, 5)), wxPoint(-4, 7));
    EXPECT_EQ(map.GetPoint("x", "y", wxPoint(0, 9)), wxPoint(-3, 9));
}

TEST(PropertyMapRead, ArePropertiesEqual)
{
    PropertyMap map;
    map.SetDouble("a", 1.0);
    map.SetDouble("b", 1.05);
    map.SetLong("n", 1);
    map.SetLong("m", 1);
    map.SetString("s", "1");
    EXPECT_TRUE(map.ArePropertiesEqual("x", "y", 0, 0)); // both absent
    EXPECT_TRUE(map.ArePropertiesEqual("x", "x", 0, 0));
    // The last argument is the tolerance for doubles: the difference of 0.05 lies inside 0.1 but
    // outside 0.01.
    EXPECT_TRUE(map.ArePropertiesEqual("a", "b", 0, 0.1));
    EXPECT_FALSE(map.ArePropertiesEqual("a", "b", 0, 0.01));
    EXPECT_TRUE(map.ArePropertiesEqual("n", "m", 0, 0));
    // Kinds must agree before values count, so the long 1 equals neither the text "1" nor the
    // double 1.0.
    EXPECT_FALSE(map.ArePropertiesEqual("n", "s", 0, 0));
    EXPECT_FALSE(map.ArePropertiesEqual("n", "a", 0, 0));
}

TEST(PropertyMapRead, Colours)
{
    PropertyMap map;
    map.SetString("empty", "");
    map.SetString("named", "Red");
    map.SetString("bad", "no colour");
    // Read as alpha, red, green and blue bytes: 2164195328 is 0x80FF0000, so alpha is 128 and red
    // 255.
    map.SetULong("argb", 2164195328u);
    map.Set(SetMode::AssignOrAdd, "colour", MakeColourVariant(ColourValue(1, 2, 3)));
    EXPECT_EQ(map.GetColour("empty"), ColourValue(0, 0, 0, 0));
    EXPECT_EQ(map.GetColour("named"), ColourValue(255, 0, 0));
    // GetColour answers an invalid colour for a text it cannot read, but transparent black for an
    // absent name. GetAsColour gives the caller's default for the same text.
    EXPECT_FALSE(map.GetColour("bad").IsOk());
    EXPECT_EQ(map.GetColour("argb"), ColourValue(255, 0, 0, 128));
    EXPECT_EQ(map.GetColour("absent"), ColourValue(0, 0, 0, 0));
    EXPECT_EQ(map.GetAsColour("colour", ColourValue()), ColourValue(1, 2, 3));
    EXPECT_EQ(map.GetAsColour("bad", ColourValue(9, 9, 9)), ColourValue(9, 9, 9));
    EXPECT_EQ(map.GetAsString("colour"), "rgb(1, 2, 3)");
}

TEST(PropertyMapXML, WritesEveryKind)
{
    // Covers the whole test, because "0.1" has to be written and read back with a point. The
    // comparison also fixes the order of the elements, which is the order of insertion.
    CLocaleGuard c(LC_NUMERIC);
    PropertyMap map;
    map.SetBool("b", true);
    map.SetLong("l", -5);
    map.SetULong("u", 4294967295u);
    map.SetDouble("d", 0.1);
    map.Set(SetMode::AssignOrAdd, "c", wxVariant(wxUniChar('x')));
    map.SetString("s", "a \"quoted\" & <text>");
    map.Set(SetMode::AssignOrAdd, "n", wxVariant());
    map.Set(SetMode::AssignOrAdd, "colour", MakeColourVariant(ColourValue(255, 0, 0)));
    XMLNode root = XMLNode::CreateRoot("parameter");
    EXPECT_TRUE(map.WriteXML(root));
    EXPECT_EQ(root.ToString(),
              "<parameter>\n"
              " <property-map>\n"
              "  <property key=\"b\" type=\"bool\" value=\"1\"/>\n"
              "  <property key=\"l\" type=\"long\" value=\"-5\"/>\n"
              "  <property key=\"u\" type=\"ulong\" value=\"4294967295\"/>\n"
              "  <property key=\"d\" type=\"double\" value=\"0.1\"/>\n"
              "  <property key=\"c\" type=\"char\" value=\"x\"/>\n"
              "  <property key=\"s\" type=\"string\" value=\"a &#34;quoted&#34; &amp; &lt;text&gt;\"/>\n"
              "  <property key=\"n\" type=\"null\" value=\"\"/>\n"
              "  <property key=\"colour\" type=\"wxColour\" value=\"red\"/>\n"
              " </property-map>\n"
              "</parameter>\n");

    PropertyMap back;
    // The count covers the property elements read, including "c" and "n", which end up as null.
    // Going through text also checks that the escaped quotes, ampersand and angle brackets are
    // undone.
    EXPECT_EQ(back.ReadXML(XMLNode::ParseString(root.ToString())), 8);
    EXPECT_TRUE(back.GetBool("b"));
    EXPECT_EQ(back.GetTypeName("l"), "long");
    EXPECT_EQ(back.GetAsLong("l", 0), -5);
    EXPECT_EQ(back.GetTypeName("u"), "ulong");
    EXPECT_EQ(back.GetAsULong("u", 0), 4294967295u);
    EXPECT_EQ(back.GetDouble("d", 0), 0.1);
    EXPECT_EQ(back.GetTypeName("c"), "null"); // a text does not convert to "char"
    EXPECT_EQ(back.GetString("s", ""), "a \"quoted\" & <text>");
    EXPECT_EQ(back.GetTypeName("n"), "null");
    EXPECT_EQ(back.GetAsColour("colour", ColourValue()), ColourValue(255, 0, 0));
    EXPECT_EQ(back.GetState("b"), PropertyState::New);
}

TEST(PropertyMapXML, DoublesKeepFourteenDigits)
{
    CLocaleGuard c(LC_NUMERIC);
    PropertyMap map;
    map.SetDouble("third", 1.0 / 3.0);
    map.SetDouble("big", 1.5e300);
    XMLNode root = XMLNode::CreateRoot("r");
    map.WriteXML(root);
    PropertyMap back;
    back.ReadXML(root);
    // The fifteenth digit is lost on writing, so 1/3 is compared as text and not with 1.0 / 3.0.
    // 1.5e300 needs two digits and comes back exact.
    EXPECT_EQ(back.GetAsString("third"), "0.33333333333333");
    EXPECT_EQ(back.GetDouble("big", 0), 1.5e300);
}

TEST(PropertyMapXML, DateTimeComesBack)
{
    PropertyMap map;
    const wxDateTime when(5, wxDateTime::Mar, 2024, 12, 34, 56);
    map.Set(SetMode::AssignOrAdd, "when", wxVariant(when));
    // An invalid date is written as the text "Invalid", which does not parse as a date, so the
    // entry returns as null instead of vanishing.
    map.Set(SetMode::AssignOrAdd, "never", wxVariant(wxDateTime()));
    EXPECT_EQ(map.GetAsString("never"), "Invalid");
    XMLNode root = XMLNode::CreateRoot("r");
    map.WriteXML(root);
    PropertyMap back;
    back.ReadXML(root);
    // Asserted first, because the next line asks the variant for a date and needs that kind.
    ASSERT_EQ(back.GetTypeName("when"), "datetime");
    EXPECT_EQ(back.GetVariant("when").GetDateTime(), when);
    EXPECT_EQ(back.GetTypeName("never"), "null");
}

TEST(PropertyMapXML, ReadingIsTolerant)
{
    PropertyMap map;
    EXPECT_EQ(map.ReadXML(XMLNode::ParseString(L"<p><other/></p>")), 0);
    EXPECT_EQ(map.ReadXML(XMLNode()), 0);

    const wxString text = L"<P><PROPERTY-MAP>"
                          L"<Property KEY=\"a\" Value=\"7\"/>"
                          L"<property key=\"b\" type=\"long\" value=\"8\"/>"
                          L"<property type=\"long\" value=\"9\"/>"
                          L"<property key=\"*\" type=\"long\" value=\"9\"/>"
                          L"<other key=\"c\" type=\"long\" value=\"1\"/>"
                          L"<property key=\"d\" type=\"unknown\" value=\"1\"/>"
                          L"</PROPERTY-MAP><property-map><property key=\"z\" type=\"long\" value=\"1\"/>"
                          L"</property-map></P>";
    // Five property elements of the first property-map count, among them the one without a key and
    // the one named "*", which store nothing; that leaves "a", "b" and "d". The element called
    // other is not counted, and the second property-map is not read, so "z" is missing.
    EXPECT_EQ(map.ReadXML(XMLNode::ParseString(text)), 5);
    EXPECT_EQ(map.GetCount(), 3u);
    // Without a type the 7 has no kind, so the name is kept with a null value; an unknown type
    // name ends the same way.
    EXPECT_EQ(map.GetTypeName("a"), "null");
    EXPECT_TRUE(map.Has("a"));
    EXPECT_EQ(map.GetAsLong("b", 0), 8);
    EXPECT_EQ(map.GetTypeName("d"), "null");
    EXPECT_FALSE(map.Has("c"));
    EXPECT_FALSE(map.Has("z"));
}

TEST(PropertyMapXML, FirstAttributeOfEachNameCountsWhateverItsCase)
{
    PropertyMap map;
    const wxString text =
        L"<p><property-map>"
        L"<property Key=\"a\" key=\"b\" TYPE=\"long\" type=\"string\" value=\"7\" VALUE=\"8\"/>"
        L"<property kee=\"x\" key=\"c\" typ=\"string\" type=\"ulong\" values=\"9\" value=\"5\"/>"
        L"<property key=\"d\" type=\"Long\" value=\"6\"/>"
        L"<property key=\"e\" type=\"\" value=\"6\"/>"
        L"</property-map></p>";
    // XML tells Key and key apart, so both may stand in one element. In the first element Key,
    // TYPE and value come first and give the long 7 under "a". Near misses such as kee, typ and
    // values are passed over.
    EXPECT_EQ(map.ReadXML(XMLNode::ParseString(text)), 4);
    EXPECT_FALSE(map.Has("b"));
    EXPECT_EQ(map.GetTypeName("a"), "long");
    EXPECT_EQ(map.GetAsLong("a", 0), 7);
    EXPECT_FALSE(map.Has("x"));
    EXPECT_EQ(map.GetTypeName("c"), "ulong");
    EXPECT_EQ(map.GetAsULong("c", 0), 5u);
    // Type names are exact: neither "Long" nor the empty name is a kind.
    EXPECT_EQ(map.GetTypeName("d"), "null");
    EXPECT_EQ(map.GetTypeName("e"), "null");
}

TEST(PropertyMapXML, EmptyMapWritesNothing)
{
    PropertyMap map;
    XMLNode root = XMLNode::CreateRoot("r");
    EXPECT_TRUE(map.WriteXML(root));
    // With no entries not even an empty property-map element is added, and WriteXML still answers
    // true.
    EXPECT_EQ(root.GetChildNodeCount(), 0);
}
} // namespace
