/*
 * Checks two separate questions put to each syntax checker: which single characters it lets
 * through while typing, and which complete texts it accepts. The character set is wider than the
 * grammar, so a text made only of allowed characters can still be refused. Table-driven helpers
 * take the checkers by base reference and go through the virtual calls. The time checker is also
 * run with different flags, and cloning must keep the dynamic class and the flags.
 */
#include "common.wx/base/numbers/SyntaxChecker.h"
#include "common.wx/base/numbers/SyntaxCheckerDecimal.h"
#include "common.wx/base/numbers/SyntaxCheckerDouble.h"
#include "common.wx/base/numbers/SyntaxCheckerHex.h"
#include "common.wx/base/numbers/SyntaxCheckerInt.h"
#include "common.wx/base/numbers/SyntaxCheckerTime.h"
#include "common.wx/base/numbers/SyntaxCheckerUnsignedDecimal.h"
#include "common.wx/base/numbers/SyntaxCheckerUnsignedInt.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

using namespace qzx;

namespace
{
// Either list may be empty, in which case its loop in ExpectTexts checks nothing.
struct TextCases
{
    std::vector<const char*> accepted;
    std::vector<const char*> refused;
};

// typeid on the reference yields the dynamic class, so a failure names the checker that was really
// under test. EXPECT lets the remaining texts run after a failure.
void ExpectTexts(const SyntaxChecker& checker, const TextCases& cases)
{
    for (const char* text : cases.accepted)
        EXPECT_TRUE(checker.AcceptText(text)) << typeid(checker).name() << " should accept '" << text << "'";
    for (const char* text : cases.refused)
        EXPECT_FALSE(checker.AcceptText(text)) << typeid(checker).name() << " should refuse '" << text << "'";
}

// The characters 32..126 that the checker lets through while typing.
std::string AcceptedPrintable(const SyntaxChecker& checker)
{
    std::string out;
    // Characters are collected in ascending code order, so the expected strings must be sorted
    // that way: "+,-." before the digits, capitals before small letters.
    for (wchar_t c = 32; c < 127; ++c)
        if (checker.AcceptChar(c))
            out += static_cast<char>(c);
    return out;
}
} // namespace

TEST(SyntaxChecker, BaseAcceptsEverything)
{
    const SyntaxChecker checker;
    EXPECT_TRUE(checker.AcceptText(""));
    EXPECT_TRUE(checker.AcceptText("any text"));
    // 126 - 32 + 1 = 95, the whole printable range.
    EXPECT_EQ(AcceptedPrintable(checker).size(), 95u);
    EXPECT_TRUE(checker.AcceptChar(L'\u00e4'));
}

TEST(SyntaxChecker, TypedCharacters)
{
    EXPECT_EQ(AcceptedPrintable(SyntaxCheckerDouble()), "+,-.0123456789Ee");
    EXPECT_EQ(AcceptedPrintable(SyntaxCheckerDecimal()), "+-0123456789");
    EXPECT_EQ(AcceptedPrintable(SyntaxCheckerUnsignedDecimal()), "0123456789");
    // X is allowed here for the 0x prefix. The hex checker lacks it because it takes bare digits
    // and refuses "0x1F".
    EXPECT_EQ(AcceptedPrintable(SyntaxCheckerInt()), "+-0123456789ABCDEFXabcdefx");
    EXPECT_EQ(AcceptedPrintable(SyntaxCheckerUnsignedInt()), "0123456789ABCDEFXabcdefx");
    EXPECT_EQ(AcceptedPrintable(SyntaxCheckerHex()), "0123456789ABCDEFabcdef");
    EXPECT_EQ(AcceptedPrintable(SyntaxCheckerTime(0)), "0123456789:");
    EXPECT_EQ(AcceptedPrintable(SyntaxCheckerTime(SyntaxCheckerTime::kMilliseconds)), ".0123456789:");
    EXPECT_EQ(AcceptedPrintable(SyntaxCheckerTime(SyntaxCheckerTime::kAmPm)), " 0123456789:AMPamp");
    // 15 sets the four lowest bits, which lets through the fraction's dot as well as the space and
    // letters of am and pm.
    EXPECT_EQ(AcceptedPrintable(SyntaxCheckerTime(15)), " .0123456789:AMPamp");
}

TEST(SyntaxChecker, DoubleTexts)
{
    // One digit on either side of the separator is enough, so "12." and ".5" pass but "." does
    // not. An exponent needs at least one digit and takes no separator, which rules out "1e+" and
    // "1e5.".
    ExpectTexts(SyntaxCheckerDouble(),
                {{"12", "-12", "12.", "1,5", ".5", "+.5", "1e5", "1.e5", "1.5E-3", "0", "-0,0e+07", ",5e1"},
                 {"",    "+",  "-",    ".",  ",",  "e5",   "1e",  "1e+",   "1.5x", "1.2.3",
                  ".e5", "-.", "1,5,", " 1", "1 ", "1e5.", "++1", "1e--5", "inf",  "0x10"}});
}

TEST(SyntaxChecker, IntegerTexts)
{
    // Only the form counts, not the range: 4294967296 passes although it exceeds 32 bits.
    ExpectTexts(SyntaxCheckerDecimal(),
                {{"0", "-12", "+7", "010", "4294967296"}, {"", "+", "-", "1-", "0x1", "1a", " 1", "--1"}});
    ExpectTexts(SyntaxCheckerUnsignedDecimal(), {{"0", "12", "0099"}, {"", "+1", "-1", "1.0", "0x1"}});
    ExpectTexts(SyntaxCheckerHex(), {{"0", "1F", "abcdef", "ABCDEF0123"}, {"", "0x1F", "g", "-1", "1 "}});
    // Hex digits need the 0x prefix and at least one digit after it, so "F" and "0x" fail. A
    // leading zero does not make a number octal: "08" passes.
    const TextCases cNotation{{"0x0", "0x1F", "0XfF", "010", "08", "12", "0"},
                              {"0x", "0X", "x1", "0x-1", "0xg", "1x0", "0x1x", "", "F"}};
    ExpectTexts(SyntaxCheckerInt(), cNotation);
    ExpectTexts(SyntaxCheckerUnsignedInt(), cNotation);
    // A sign is allowed before decimal digits only, not before 0x.
    ExpectTexts(SyntaxCheckerInt(), {{"-12", "+3"}, {"-0x1", "+"}});
    ExpectTexts(SyntaxCheckerUnsignedInt(), {{}, {"-12", "+3"}});
}

TEST(SyntaxChecker, TimeTextsWithAllFlags)
{
    // A suffix changes the hour range: "0:00" and "23:59:59" pass without one, but with am or pm
    // hours run from 1 to 12, so "0:30 am" and "13:00 pm" fail. Leading zeros and one-digit
    // minutes are fine ("007:5"). A fraction has at most three digits and must follow seconds,
    // which refuses "7:05.5".
    ExpectTexts(SyntaxCheckerTime(15),
                {{"7:05", "23:59:59", "1:02:03.456", "12:30 pm", "12:30pm", "1:00   AM", "007:5", "0:00",
                  "1:02:03.4 Pm", "12:00 aM"},
                 {"24:00", "7", "7:60", "13:00 pm", "7:05 xm", "", ":05", "7:", "7:05:", "7:05:60",
                  "7:05:01.1000", "7:05 p", "7:05 pmx", "0:30 am", "7:05.5", "100:00", "7:05 ", "7:0555"}});
}

TEST(SyntaxChecker, TimeFlagsLimitTheForm)
{
    // Without bit 1 hours go to 12 only.
    ExpectTexts(SyntaxCheckerTime(0), {{"12:00", "0:00", "9:59"}, {"13:00", "1:00:00", "1:00 am"}});
    ExpectTexts(SyntaxCheckerTime(SyntaxCheckerTime::kHours24), {{"23:00"}, {"24:00", "1:00:00"}});
    ExpectTexts(SyntaxCheckerTime(SyntaxCheckerTime::kSeconds), {{"1:00:00"}, {"1:00:00.000"}});
    // Bit 3 alone also allows seconds.
    ExpectTexts(SyntaxCheckerTime(SyntaxCheckerTime::kMilliseconds),
                {{"1:00:00", "1:00:00.999"}, {"1:00.5"}});
    // Spaces may stand before the suffix but not after it.
    ExpectTexts(SyntaxCheckerTime(SyntaxCheckerTime::kAmPm),
                {{"1:00 pm", "12:59am"}, {"0:00 am", "1:00 pm "}});
}

TEST(SyntaxChecker, CloneKeepsClassAndSettings)
{
    const SyntaxCheckerTime time(SyntaxCheckerTime::kAmPm);
    const auto copy = time.Clone();
    // ASSERT is needed because the static_cast below relies on the class being right.
    ASSERT_NE(dynamic_cast<SyntaxCheckerTime*>(copy.get()), nullptr);
    EXPECT_EQ(static_cast<SyntaxCheckerTime&>(*copy).GetFlags(), SyntaxCheckerTime::kAmPm);
    EXPECT_TRUE(copy->AcceptText("1:00 pm"));

    // Filled in a lambda because an initializer list would have to copy the unique_ptrs; this way
    // the vector can still be const.
    const std::vector<std::unique_ptr<SyntaxChecker>> prototypes = []
    {
        std::vector<std::unique_ptr<SyntaxChecker>> v;
        v.push_back(std::make_unique<SyntaxChecker>());
        v.push_back(std::make_unique<SyntaxCheckerDouble>());
        v.push_back(std::make_unique<SyntaxCheckerDecimal>());
        v.push_back(std::make_unique<SyntaxCheckerUnsignedDecimal>());
        v.push_back(std::make_unique<SyntaxCheckerInt>());
        v.push_back(std::make_unique<SyntaxCheckerUnsignedInt>());
        v.push_back(std::make_unique<SyntaxCheckerHex>());
        return v;
    }();
    for (const auto& prototype : prototypes)
    {
        const auto clone = prototype->Clone();
        EXPECT_NE(clone.get(), prototype.get());
        // A subclass that merely inherited Clone from its parent would come back as the parent's
        // class and fail here.
        EXPECT_EQ(typeid(*clone), typeid(*prototype));
    }
}
