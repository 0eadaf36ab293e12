/*
 * Checks how a document takes over compare values from another set of objects, how it judges two
 * properties equal, and how it derives data set differences and the default file name. The tests
 * fill the document's parameters directly and need no drive. Notifications arrive as queued
 * events, so a test calls Drain before it looks at a listener's count.
 */
#include "app/document/InverterDocument.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/system/FileUtilities.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>

#include <vector>

namespace
{
// Gives the tests the firmware version a drive would report.
class CompareDocument : public InverterDocument
{
public:
    // Goes through int32_t, so 0xFFFFFFFF is stored as -1.
    void SetFirmwareVersion(uint32_t version) { m_firmwareVersion = static_cast<int32_t>(version); }
};

// Counts the notifications of one listener.
class Listener : public wxEvtHandler
{
public:
    Listener()
    {
        Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { ++count; });
    }
    int count = 0;
};

// Does nothing without an application object; the counts then stay as they are.
void Drain()
{
    if (wxAppConsole* app = wxAppConsole::GetInstance())
        app->ProcessPendingEvents();
}

// The first call creates the object if needed, so the second can simply add to it.
void SetValues(qzx::ParameterObjectVector& objects, int32_t id, double value, double value2)
{
    objects.CreateAndSetProperty(id, wxS("value"), value, SetMode::AssignOrAdd);
    objects.SetProperty(id, wxS("value_2"), value2, SetMode::AssignOrAdd);
}
} // namespace

TEST(InverterDocumentCompare, SetAndClearCompareValues)
{
    CompareDocument document;
    auto& objects = document.GetParameters();
    SetValues(objects, 0x20146, 1.0, 2.0);
    SetValues(objects, 0x20001, 3.0, 4.0);
    SetValues(objects, 0x20002, 5.0, 6.0);
    objects.CreateAndSetProperty(0x60049, wxS("value"), 7.0, SetMode::AssignOrAdd);
    Listener listener;
    document.RegisterListener(&listener, 6001, InverterDocument::kCompareValuesId);

    // The source differs from the document on purpose: one id with both values, one without
    // value_2, one the document lacks, and one outside the 0x2xxxx ids. 0x20002 is missing from
    // the source and must get no compare value.
    qzx::ParameterObjectVector source;
    SetValues(source, 0x20146, 10.0, 20.0);
    source.CreateAndSetProperty(0x20001, wxS("value"), 30.0, SetMode::AssignOrAdd); // no value_2
    SetValues(source, 0x20003, 50.0, 60.0);                                         // only the source has it
    source.CreateAndSetProperty(0x60049, wxS("value"), 70.0, SetMode::AssignOrAdd);

    document.SetCompareValues(source);
    Drain();
    EXPECT_TRUE(document.HasCompareValues());
    EXPECT_EQ(document.GetDouble(0x20146, wxS("compare_value"), 0.0), 10.0);
    EXPECT_EQ(document.GetDouble(0x20146, wxS("compare_value_2"), 0.0), 20.0);
    EXPECT_EQ(document.GetDouble(0x20001, wxS("compare_value"), 0.0), 30.0);
    // A property the source lacks compares unequal to every value.
    EXPECT_TRUE(document.HasProperty(0x20001, wxS("compare_value_2")));
    EXPECT_FALSE(document.ArePropertiesEqual(0x20001, wxS("value_2"), wxS("compare_value_2")));
    EXPECT_FALSE(document.HasProperty(0x20002, wxS("compare_value")));
    EXPECT_FALSE(document.HasObject(0x20003));
    EXPECT_FALSE(document.HasProperty(0x60049, wxS("compare_value"))); // parameters only
    EXPECT_EQ(listener.count, 2);                                      // cleared, then set

    document.ClearCompareValues();
    Drain();
    EXPECT_FALSE(document.HasCompareValues());
    EXPECT_FALSE(document.HasProperty(0x20001, wxS("compare_value")));
    EXPECT_FALSE(document.HasProperty(0x20146, wxS("compare_value_2")));
    EXPECT_EQ(listener.count, 3);
    // Locals are destroyed in reverse order, so the listener goes before the document and must be
    // unregistered first.
    document.UnregisterListener(&listener);
}

TEST(InverterDocumentCompare, EqualityUsesSinglePrecisionTolerances)
{
    struct Case
    {
        double a;
        double b;
        bool equal;
    };
    // The cases enclose the limits: near 1 a difference of 1e-7 is still equal and 1e-6 is not;
    // near 0 the step lies between 1e-39 and 1e-37. The last case shows that the sign counts.
    const std::vector<Case> cases = {
        {1.0, 1.0, true},   {1.0, 1.0000001, true}, {1.0, 1.000001, false}, {0.0, 0.0, true},
        {0.0, 1e-39, true}, {0.0, 1e-37, false},    {-5.0, 5.0, false},
    };
    CompareDocument document;
    auto& objects = document.GetParameters();
    for (const Case& c : cases)
    {
        SetValues(objects, 0x20001, c.a, c.b);
        EXPECT_EQ(document.ArePropertiesEqual(0x20001, wxS("value"), wxS("value_2")), c.equal)
            << c.a << " vs " << c.b;
    }
    // An id without an object is never equal, not even to itself.
    EXPECT_FALSE(document.ArePropertiesEqual(0x20999, wxS("value"), wxS("value_2")));
    objects.SetProperty(0x20001, wxS("value_2"), wxString(wxS("1")), SetMode::AssignOrAdd);
    objects.SetProperty(0x20001, wxS("value"), 1.0, SetMode::AssignOrAdd);
    EXPECT_FALSE(document.ArePropertiesEqual(0x20001, wxS("value"), wxS("value_2"))); // other types
}

TEST(InverterDocumentCompare, DataSetsAndDifferingIds)
{
    CompareDocument document;
    auto& objects = document.GetParameters();
    EXPECT_FALSE(document.HasDataSets());
    // The object alone is not enough: with value 0 there are no data sets, with 1 there are.
    objects.CreateAndSetProperty(0x2008A, wxS("value"), 0L, SetMode::AssignOrAdd);
    EXPECT_FALSE(document.HasDataSets());
    objects.SetProperty(0x2008A, wxS("value"), 1L, SetMode::AssignOrAdd);
    EXPECT_TRUE(document.HasDataSets());

    // The order of creation is 3, 1, 2, 4, while the list below asks for 2, 1, 3. The values of
    // 0x20001 differ by only 1e-7, 0x20004 differs but is not listed, and 0x20999 has no object,
    // which leaves 3 and 2.
    SetValues(objects, 0x20003, 1.0, 2.0);
    SetValues(objects, 0x20001, 1.0, 1.0000001);
    SetValues(objects, 0x20002, 4.0, 5.0);
    SetValues(objects, 0x20004, 4.0, 5.0);
    // Vector order, only listed ids, differences beyond the tolerances.
    const std::vector<uint32_t> differing = document.CollectDifferingDataSetIds(
        {0x20002, 0x20001, 0x20003, 0x20999}, wxS("value"), InverterDocument::kCompareRelative,
        InverterDocument::kCompareAbsolute);
    EXPECT_EQ(differing, (std::vector<uint32_t>{0x20003, 0x20002}));
}

TEST(InverterDocumentCompare, DefaultFileNameFollowsFirmwareVersion)
{
    CompareDocument document;
    document.UpdateDefaultFileName();
    EXPECT_TRUE(document.GetDefaultFileName().empty());

    // The upper 16 bits are 3 and the lower ones 0x56 = 86, both written in decimal with at least
    // two digits: "03.86".
    document.SetFirmwareVersion(0x30056);
    document.UpdateDefaultFileName();
    wxFileName expected = wxFileName::DirName(GetExecutableDir());
    expected.AppendDir(wxS("files"));
    expected.SetFullName(wxS("03.86.default"));
    EXPECT_EQ(document.GetDefaultFileName(), expected.GetFullPath());

    // The name set above must be cleared again, not kept from the earlier version.
    document.SetFirmwareVersion(0xFFFFFFFFu);
    document.UpdateDefaultFileName();
    EXPECT_TRUE(document.GetDefaultFileName().empty());
}
