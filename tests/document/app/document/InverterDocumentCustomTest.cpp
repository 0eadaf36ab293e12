// Custom parameters of the device document: files, formulas, curves, the text object and the
// schematic choice.
#include "DocumentTestSupport.h"

#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common/CurveSet.h"
#include "support/RecordingDeviceServices.h"
#include "support/ScopedThreadLocale.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cmath>
#include <memory>

using namespace documenttest;

namespace
{
// Gives each test a ready document together with recorders for device services and messages. The
// document is declared last, so it is built after the recorders and destroyed before them; keep
// that order, as it may use them for its whole life.
class InverterDocumentCustomTest : public testing::Test
{
protected:
    InverterDocumentCustomTest() { document.SetReady(); }
    void Set(uint32_t id, const char* name, const wxVariant& value)
    {
        document.GetParameters().CreateAndSetProperty(static_cast<int32_t>(id), name, value,
                                                      SetMode::AssignOrAdd);
    }
    // A missing value comes back as NAN, which equals nothing, so a comparison with it fails
    // instead of passing by chance.
    double Value(uint32_t id) { return document.GetDouble(id, "value", NAN); }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    TestDocument document;
};

// A file in the temporary folder, removed with the object.
class TemporaryFile
{
public:
    // CreateTempFileName already creates the file. The wxFFile is closed at the end of the
    // constructor, so the text is on disk before a test reads it.
    explicit TemporaryFile(const wxString& text) : path(wxFileName::CreateTempFileName("custom"))
    {
        wxFFile file(path, "w");
        file.Write(text);
    }
    ~TemporaryFile() { wxRemoveFile(path); }
    wxString path;
};
} // namespace

TEST_F(InverterDocumentCustomTest, FormulasNameTheirOwnIdAndHexadecimalIds)
{
    Set(0x20010, "value", wxVariant(3.0));
    // The formula works on a stack: 3 and 2 are pushed, multiplied, and the 6 is popped into "##",
    // the id of the object that holds the formula, here 0x110001.
    Set(0x110001, "formula", wxVariant("pushvar #20010|push 2|*|popvar ##"));
    document.CompileFormulas();
    ASSERT_EQ(1u, document.GetFormulas().size());
    // The first member of an entry is the id the formula reads, not the one it writes.
    EXPECT_EQ(0x20010u, document.GetFormulas()[0].first);
    EXPECT_TRUE(document.GetBool(0x20010, "has_dependent", false));
    EXPECT_FALSE(document.HasProperty(0x110001, "request_ids")); // parameters are read as a whole
    EXPECT_DOUBLE_EQ(6.0, Value(0x110001));                      // evaluated once when compiled

    Listener listener;
    document.RegisterListener(&listener, 6001, 0x110001);
    Set(0x20010, "value", wxVariant(5.0));
    // The input counts as unmodified from here on, so the check below shows that storing a
    // calculated result sets no mark of its own.
    document.GetParameters().ClearModified(0x20010);
    document.UpdateValue(0x20010);
    EXPECT_DOUBLE_EQ(10.0, Value(0x110001));
    EXPECT_FALSE(document.GetParameters().IsModified(0x110001));
    Drain();
    EXPECT_EQ(1u, listener.CountOf(0x110001));
}

TEST_F(InverterDocumentCustomTest, ValuesAreRequestedInsteadOfTheFormulaAndCalculatorsAreShared)
{
    Set(0x6004B, "value", wxVariant(1.0));
    Set(0x60049, "value", wxVariant(1.0));
    Set(0x110001, "formula", wxVariant("pushvar #6004B|pushvar #60049|+|popvar ##"));
    Set(0x110002, "formula", wxVariant("not a formula"));
    document.CompileFormulas();
    // The ids are listed in decimal and in the order the formula reads them: 393291|393289.
    EXPECT_EQ(wxString::Format("%u|%u", 0x6004Bu, 0x60049u), document.GetString(0x110001, "request_ids", ""));
    // One entry for each variable read: two from the first formula, none from the text that cannot
    // be compiled. Both entries hold the same calculator.
    ASSERT_EQ(2u, document.GetFormulas().size());
    EXPECT_EQ(document.GetFormulas()[0].second, document.GetFormulas()[1].second);
    // A weak pointer does not keep the calculator alive, so it shows whether ClearFormulas gave up
    // the last reference.
    std::weak_ptr<RPNCalculator::Handle> shared = document.GetFormulas()[0].second;
    document.ClearFormulas();
    EXPECT_TRUE(document.GetFormulas().empty());
    EXPECT_TRUE(shared.expired());

    // A control item listens to every variable of a formula.
    document.CompileFormulas();
    Listener listener;
    document.RegisterFormulaListeners(&listener, document.GetFormulas()[0].second.get());
    document.NotifyListenersOfIds({0x6004B, 0x60049});
    Drain();
    // One registration with the calculator covers both variables, so each of the two ids brings
    // one event.
    ASSERT_EQ(2u, listener.got.size());
    EXPECT_EQ(InverterDocument::kFormulaListenerEventId, listener.got[0].eventId);
}

TEST_F(InverterDocumentCustomTest, FormulasThatReadEachOtherEnd)
{
    // The first two formulas read each other's result and the third reads its own. Each adds 1 per
    // run, so unlimited recalculation would never return.
    Set(0x110001, "formula", wxVariant("pushvar #110002|push 1|+|popvar ##"));
    Set(0x110002, "formula", wxVariant("pushvar #110001|push 1|+|popvar ##"));
    Set(0x110003, "formula", wxVariant("pushvar ##|push 1|+|popvar ##"));
    // The object must hold a value of its own here, as neither formula that writes it is stored
    // under its id.
    Set(0x110004, "value", wxVariant(0.0)); // written by two formulas of one input (a diamond)
    Set(0x110005, "formula", wxVariant("pushvar #110001|popvar #110004"));
    Set(0x110006, "formula", wxVariant("pushvar #110001|push 2|*|popvar #110004"));
    document.CompileFormulas();
    const double before = Value(0x110001);
    document.UpdateValue(0x110001);
    document.UpdateValue(0x110003);
    EXPECT_TRUE(std::isfinite(Value(0x110001)));
    // A larger but finite value shows that the update went round the loop and then stopped.
    EXPECT_GT(Value(0x110001), before);
    // The diamond: each formula of 0x110001 ran; the last one's result stays.
    EXPECT_DOUBLE_EQ(2 * Value(0x110001), Value(0x110004));
}

TEST_F(InverterDocumentCustomTest, CurvesAreReadWithADecimalPointInAnyLocale)
{
    // German writes the decimal sign as a comma. A conversion that follows the locale would stop
    // at the point and read 2.5 as 2.
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    Set(0x110001, "spline_data_points", wxVariant("0;0|1;2.5"));
    Set(0x110001, "spline_index", wxVariant(3L));
    Set(0x120000, "spline_data_points", wxVariant("0;0|1;7"));
    Set(0x120000, "spline_index", wxVariant(4L));
    document.CompileFormulas();
    // Halfway between (0, 0) and (1, 2.5) lies 1.25; with 2 in place of 2.5 it would be 1. The -1
    // is the result for an index without a curve, as the next check shows.
    EXPECT_DOUBLE_EQ(1.25, EvaluateCurve(0.5, -1, 3, document.GetCurves()));
    EXPECT_DOUBLE_EQ(-1, EvaluateCurve(0.5, -1, 4, document.GetCurves())); // the simulator's own
}

// Writes a text of up to 20 characters through the text object and checks each character parameter
// as well as the text that is stored.
TEST_F(InverterDocumentCustomTest, TextObjectIsWrittenToItsCharacterParameters)
{
    struct Case
    {
        wxString text;
        wxString stored;
    };
    // A 20-character text has no terminating 0; a tab becomes "?" in the text and its parameter.
    const Case cases[] = {{"ABC", "ABC"}, {"A\tB", "A?B"}, {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"}};
    for (const Case& c : cases)
    {
        TestDocument doc;
        // The 20 characters lie in two separate runs of ids: 0 to 9 in 0x20046 to 0x2004F, and 10
        // to 19 in 0x20090 to 0x20099, since 0x20086 + 10 is 0x20090. All start at 88 so that
        // untouched ones can be told from written ones.
        for (uint32_t i = 0; i < 20; ++i)
            doc.GetParameters().CreateAndSetProperty(static_cast<int32_t>(i < 10 ? 0x20046 + i : 0x20086 + i),
                                                     "value", wxVariant(88.0), SetMode::AssignOrAdd);
        doc.GetParameters().CreateAndSetProperty(0x110401, "value", wxVariant(""), SetMode::AssignOrAdd);
        ASSERT_EQ(0, doc.SetValue(0x110401, "value", wxVariant(c.text), false, nullptr, -1));
        for (uint32_t i = 0; i < 20; ++i)
        {
            const uint32_t id = i < 10 ? 0x20046 + i : 0x20086 + i;
            // "ABC" gives 65, 66, 67 and a 0, and the other 16 parameters keep their 88.
            const int expected = int(i) < int(c.stored.length())    ? int(c.stored[i].GetValue())
                                 : int(i) == int(c.stored.length()) ? 0
                                                                    : 88;
            EXPECT_EQ(expected, doc.GetLong(id, "value", -1)) << c.text << " " << i;
        }
        EXPECT_EQ(c.stored, doc.GetString(0x110401, "value", ""));
    }
}

TEST_F(InverterDocumentCustomTest, CharacterParametersGiveTheText)
{
    Set(0x110401, "value", wxVariant("old"));
    // The codes for "H", "I", the end of the text and "J"; the "J" behind the 0 must not show up.
    const double codes[] = {72, 73, 0, 74};
    for (uint32_t i = 0; i < 4; ++i)
        Set(0x20046 + i, "value", wxVariant(codes[i]));
    // Clears the marks left by the setup, so that a mark found later could only come from the
    // update.
    document.GetParameters().ClearModifiedByIds(nullptr);
    Listener listener;
    document.RegisterListener(&listener, 6001, 0x110401);
    // A change of any one character parameter, here the second, has the whole text put together
    // again.
    document.UpdateValue(0x20047);
    EXPECT_EQ("HI", document.GetString(0x110401, "value", ""));
    EXPECT_FALSE(document.IsPropertyModified(0x110401, "value"));
    Drain();
    EXPECT_EQ(1u, listener.CountOf(0x110401));

    // Codes no character has become "?".
    Set(0x20048, "value", wxVariant(-5.0));
    document.ReadTextFromCharacterParameters();
    EXPECT_EQ("HI?J", document.GetString(0x110401, "value", ""));
}

TEST_F(InverterDocumentCustomTest, MalformedCustomFileShowsE1001WithLineAndColumn)
{
    TemporaryFile file(
        "<CustomParameterVector>\n  <parameterlist>\n  </parameter>\n</CustomParameterVector>\n");
    Set(0x20005, "value", wxVariant(1.0));
    document.LoadCustomParameters(nullptr, file.path);
    ASSERT_EQ(1u, messages.Messages().size());
    const wxString& text = messages.Messages()[0].message;
    EXPECT_TRUE(text.StartsWith("E1001 Error in line 3, column ")) << text;
    EXPECT_TRUE(text.Contains(file.path)) << text;
    // Parameters that were there before the failed load must survive it.
    EXPECT_TRUE(document.HasObject(0x20005));

    // A missing file is silently nothing.
    document.LoadCustomParameters(nullptr, "resources/no such file.xml");
    // Still the one message from the malformed file.
    EXPECT_EQ(1u, messages.Messages().size());
}

TEST_F(InverterDocumentCustomTest, ShippedFilesLoadSilentlyAndTheFormulaFollowsItsInputs)
{
    for (const char* name : {"customParameter.xml", "customParameter.online.xml", "customParameter.file.xml",
                             "customParameter.simulator.xml"})
    {
        // Checked first because a missing file loads without a message and would look like a
        // success.
        ASSERT_TRUE(wxFileName::FileExists(GetResourceFilePath(name))) << name;
        document.LoadCustomParameters(nullptr, wxString("resources/") + name);
    }
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(document.GetString(0x110401, "label", "").empty());
    EXPECT_TRUE(document.HasProperty(0x120000, "spline_data_points"));
    EXPECT_FALSE(document.GetParameters().IsModified(0x110001));

    // Both inputs get a value before compiling. Only 0x6004B ends up in request_ids, since 0x20146
    // is a parameter.
    Set(0x20146, "value", wxVariant(10.0));
    Set(0x6004B, "value", wxVariant(0.0));
    document.CompileFormulas();
    EXPECT_EQ(wxString::Format("%u", 0x6004Bu), document.GetString(0x110001, "request_ids", ""));
    DrevanValueWxEvent current = FloatReply(0x6004B, 5.0);
    document.ProcessEvent(current);
    // Both results fit 100 * 0x6004B / 0x20146: 100 * 5 / 10 = 50 here, and 100 * 5 / 20 = 25 once
    // the parameter is doubled.
    EXPECT_DOUBLE_EQ(50.0, Value(0x110001));
    Set(0x20146, "value", wxVariant(20.0));
    document.UpdateValue(0x20146);
    EXPECT_DOUBLE_EQ(25.0, Value(0x110001));
}

TEST_F(InverterDocumentCustomTest, AllParametersReadMakesTheDocumentReady)
{
    // A document of its own, because the fixture has already made its one ready.
    TestDocument reading;
    // Has to be set before the event, which derives the default file name from it: 0x30056 becomes
    // 03.86.
    reading.SetFirmware(0x30056);
    Listener listener;
    reading.RegisterListener(&listener, 6001, 0x110401);
    DrevanValueWxEvent done = ValueReply(InverterDocument::kAllParametersReadId);
    // This single event must set the state, load the custom objects, compile their formulas and
    // choose the default file name, all without a message.
    reading.ProcessEvent(done);
    EXPECT_EQ(InverterDocument::kStateReady, reading.GetState());
    EXPECT_TRUE(reading.IsModified());
    EXPECT_TRUE(reading.HasObject(0xD005B));
    EXPECT_TRUE(reading.HasObject(0x110401));
    EXPECT_FALSE(reading.GetFormulas().empty());
    EXPECT_TRUE(reading.GetDefaultFileName().EndsWith(wxString("files") + wxFILE_SEP_PATH + "03.86.default"))
        << reading.GetDefaultFileName();
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(InverterDocumentCustomTest, SchematicFileFallsBackToWhatExists)
{
    // The standard schematic may or may not be installed beside the test program, so the expected
    // name depends on what is found there.
    const bool standard = wxFileName::FileExists(GetExecutableDir() + "/schematics/standard.xml");
    TestDocument offline;
    // Replaces the port that TestDocument sets in its constructor.
    offline.SetPort("");
    offline.ChooseSchematicFile();
    EXPECT_EQ(standard ? wxString("schematics/standard.xml") : wxString(), offline.GetSchematicFileName());
    // A name without a file behind it is not kept; the choice falls back as above.
    offline.SetSchematicFileName("schematics/none such.xml");
    EXPECT_EQ(standard ? wxString("schematics/standard.xml") : wxString(), offline.GetSchematicFileName());
}
