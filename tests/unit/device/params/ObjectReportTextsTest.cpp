/*
 * Checks the two report text helpers: one turns an object id into a title line, the other appends
 * an error line for each object whose definition has no label. The second reuses the titles of the
 * first, so a change to the title format breaks both tests.
 */
#include "device/params/ObjectReportTexts.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/values/VariantConversion.h"

#include "support/FakeDefinitionAccess.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace
{
TEST(ObjectReportTextsTest, FormatObjectTitle)
{
    qzx::ParameterObjectVector vector;
    // The upper half of an id is the kind and the lower half the number, so 0x20101 is kind 2,
    // number 0x101 = 257.
    vector.CreateAndSetProperty(0x20101, "drevan_id", wxVariant(wxString(" 8.001")), SetMode::AssignOrAdd);
    vector.SetProperty(0x20101, "label", wxVariant(wxString("Speed")), SetMode::AssignOrAdd);
    vector.CreateObject(0x2FFFF);
    const struct
    {
        // 0x2FFFF gives -1 because the lower 16 bits are read as signed.
        NativeID id;
        const char* title;
    } cases[] = {
        {0x20101, "Parameter 257 : 8.001 Speed:"},
        {0x20002, "Parameter 2 : ???:"}, // missing object: no number text, unknown label
        {0x2FFFF, "Parameter -1 : ???:"},
        {0xE001F, "MMI data 31:"},
        {0x90001, "#00090001"},
        {0x16ABCD, "#0016ABCD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatObjectTitle(c.id, vector), c.title);
}

TEST(ObjectReportTextsTest, MissingLabelsOfVisibleObjects)
{
    testsupport::FakeDefinitionAccess defs;
    defs.Define(0x20001, "label", wxVariant(wxString("Speed")));
    defs.Define(0x20002, "unit", wxVariant(wxString("Hz"))); // defined, but without a label

    qzx::ParameterObjectVector vector;
    for (const int32_t id : {0x20001, 0x20002, 0x20003, 0xB0001, 0x130001, 0xF0001, 0x60001, 0xE0004})
        vector.CreateObject(id);
    // An own label does not help: only the definition counts, so this object is still reported.
    vector.SetProperty(0x20003, "label", wxVariant(wxString("Own")), SetMode::AssignOrAdd);
    // Read level 5 hides the object, while level 4 below is still reported.
    vector.SetProperty(0x60001, "pwl_rd", MakeLongVariant(5), SetMode::AssignOrAdd);
    vector.SetProperty(0xE0004, "pwl_rd", MakeULongVariant(4), SetMode::AssignOrAdd);

    wxArrayString errors;
    errors.Add("earlier");
    CollectMissingLabelErrors(vector, errors);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "earlier");
    EXPECT_EQ(errors[1], "E541 Missing language data for Parameter 2 : ???:!");
    EXPECT_EQ(errors[2], "E541 Missing language data for Parameter 3 : Own:!");
    EXPECT_EQ(errors[3], "E541 Missing language data for MMI data 4:!");
}
} // namespace
