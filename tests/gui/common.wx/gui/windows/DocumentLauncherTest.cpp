/*
 * Checks that launching a document or URL goes through whichever launcher is currently installed.
 * A LaunchRecorder installs itself for its lifetime, notes the requests and hands back its own
 * answer; recorders nest, and each restores its predecessor when it ends.
 */
#include "common.wx/gui/windows/DocumentLauncher.h"

#include "gui/LaunchRecorder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(DocumentLauncher, LaunchesGoThroughTheInstalledLauncher)
{
    qzx::DocumentLauncher* system = &qzx::DocumentLauncher::Get();
    {
        LaunchRecorder recorder;
        EXPECT_EQ(&qzx::DocumentLauncher::Get(), &recorder);
        EXPECT_TRUE(qzx::LaunchDocument("/opt/drevan/manuals/drive manual.pdf"));
        recorder.answer = false;
        EXPECT_FALSE(qzx::LaunchUrl("https://drevan.example/update"));
        {
            // The document must land in the innermost recorder only; the outer list is checked
            // later and still holds a single entry.
            LaunchRecorder inner;
            qzx::LaunchDocument("inner.pdf");
            EXPECT_EQ(inner.documents.size(), 1u);
        }
        EXPECT_EQ(&qzx::DocumentLauncher::Get(), &recorder) << "an inner recorder puts the outer one back";
        EXPECT_EQ(recorder.documents, std::vector<wxString>{"/opt/drevan/manuals/drive manual.pdf"})
            << "a path with blanks stays one argument";
        EXPECT_EQ(recorder.urls, std::vector<wxString>{"https://drevan.example/update"});
    }
    EXPECT_EQ(&qzx::DocumentLauncher::Get(), system);
}
