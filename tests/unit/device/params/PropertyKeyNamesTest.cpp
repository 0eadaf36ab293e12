/*
 * Checks the table of property key names: its size, the position of some keys, and that each key
 * can be written to XML and read back unchanged.
 */
#include "device/params/PropertyKeyNames.h"

#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/base/formats/XMLNode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(PropertyKeyNamesTest, FiftyEightDistinctKeysInOrder)
{
    // A set drops duplicates, so a repeated key would lower the count.
    const std::set<std::string> distinct(PropertyKeyNames.begin(), PropertyKeyNames.end());
    EXPECT_EQ(distinct.size(), 58u);
    EXPECT_STREQ(PropertyKeyNames[0], "index");
    EXPECT_STREQ(PropertyKeyNames[30], "zusatzdaten");
    EXPECT_STREQ(PropertyKeyNames[39], "innentemp");
    EXPECT_STREQ(PropertyKeyNames[57], "no_data_set");
    EXPECT_STREQ(PropertyKey::kPhysSlop, "phys slop");
    EXPECT_STREQ(PropertyKey::kPhysYIntercept, "phys yintercept");
    // These keys contain spaces, which must stay because the keys are compared as plain text.
    for (const char* key :
         {PropertyKey::kManualOverride, PropertyKey::kSpcIsStarted, PropertyKey::kMinValuePos,
          PropertyKey::kMinValueNeg, PropertyKey::kPermitZero, PropertyKey::kMmiData})
        EXPECT_NE(std::string(key).find(' '), std::string::npos) << key;
}

TEST(PropertyKeyNamesTest, EveryKeySurvivesAnXMLRoundTrip)
{
    PropertyMap map;
    for (const char* key : PropertyKeyNames)
        map.SetString(key, key);
    XMLNode root = XMLNode::CreateRoot("parameter");
    ASSERT_TRUE(map.WriteXML(root));
    PropertyMap back;
    EXPECT_EQ(back.ReadXML(XMLNode::ParseString(root.ToString())), 58);
    for (size_t i = 0; i < PropertyKeyNames.size(); ++i)
    {
        ASSERT_NE(back.GetAt(i), nullptr);
        EXPECT_EQ(back.GetAsString(PropertyKeyNames[i]), PropertyKeyNames[i]);
    }
}
