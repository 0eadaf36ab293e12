/*
 * Result codes go through two steps: TranslateResultCode turns them into message codes, and
 * FormatResultCodeText turns those into numbered texts with a prefix. A MessageRecorder catches
 * what the first step reports, so silence for known results can be told from the message for
 * unknown ones.
 */
#include "app/core/MessageCodes.h"

#include "common.wx/base/texts/MessageRecorder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(MessageCodes, ResultCodesMapToMessageCodes)
{
    qzx::MessageRecorder recorder;
    // Neighbouring results are not shifted by one constant: 14 becomes 19, but 30 becomes 20 and
    // 49 becomes 39.
    const struct
    {
        int result;
        int code;
    } cases[] = {{0, 0},     {1, 9},     {2, 10},   {3, 5},     {4, 6},     {5, 11},    {6, 12},
                 {7, 8},     {8, 13},    {14, 19},  {30, 20},   {49, 39},   {4200, 40}, {4202, 42},
                 {4203, 43}, {4204, 44}, {4205, 4}, {4206, 46}, {4207, 47}, {4208, 48}};
    for (const auto& c : cases)
        EXPECT_EQ(c.code, TranslateResultCode(c.result)) << c.result;
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST(MessageCodes, UnknownResultShowsTheDefaultCaseAndGivesSeven)
{
    // Several of these lie directly beside known results, such as 15 after 14, 29 before 30 and
    // 4209 after 4208.
    for (int result : {15, 29, 50, 4199, 4209, 5000, -1})
    {
        // A new recorder for each result keeps the count below at one.
        qzx::MessageRecorder recorder;
        EXPECT_EQ(7, TranslateResultCode(result)) << result;
        ASSERT_EQ(1u, recorder.Messages().size());
        EXPECT_TRUE(recorder.Messages()[0].message.StartsWith("E99998")) << recorder.Messages()[0].message;
        EXPECT_TRUE(recorder.Messages()[0].message.Contains(wxString::Format("%d", result)));
    }
}

TEST(MessageCodes, TextsCarryThePrefix)
{
    // Result 4205 becomes message code 4, whose text carries the number E211.
    EXPECT_EQ("E211 Parameter P1 Speed: Communication thread error!",
              FormatResultCodeText("Parameter P1 Speed:", TranslateResultCode(4205)));
    EXPECT_EQ("E201 X Invalid value!", FormatResultCodeText("X", 1));
    EXPECT_EQ("E293 X Wrong number of bytes received! Oscilloscope stopped.", FormatResultCodeText("X", 47));
    // Another drive names the port; the port changes no other message.
    EXPECT_EQ("E226 X Another drive answers on port 'COM7'!",
              FormatResultCodeText("X", TranslateResultCode(4208), "COM7"));
    EXPECT_EQ("E201 X Invalid value!", FormatResultCodeText("X", 1, "COM7"));
    EXPECT_EQ("E299 X unknown error 45!", FormatResultCodeText("X", 45, "COM7"));
    // Codes without a text of their own share E299 and show their number, among them 43, 44 and
    // 46, which the translation does return.
    for (int code : {0, 43, 44, 45, 46, 49, -3})
        EXPECT_EQ(wxString::Format("E299 X unknown error %d!", code), FormatResultCodeText("X", code));
    // A prefix holding a placeholder stays as it is.
    EXPECT_EQ("E299 a$2 unknown error 45!", FormatResultCodeText("a$2", 45));
}
