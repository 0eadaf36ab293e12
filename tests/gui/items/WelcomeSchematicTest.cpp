// The shipped welcome page, loaded from the folder beside the program as the main frame loads it.
#include "items/SchematicMainPanel.h"

#include "app/ToolData.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/widgets/TransparentStaticText.h"
#include "items/ControlItemText.h"
#include "items/ControlItemTool.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <set>

namespace
{
// Each test opens the page in a real frame under one language, and the recorder collects messages
// so that a quiet load can be checked. previousLanguage is read when the fixture is constructed,
// before a test changes the language, so TearDown can put it back for the tests that follow.
class WelcomeSchematicTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "welcome", FreshFramePosition(), wxSize(300, 200));
        frame->Show();
        WaitFor([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        SetLanguageId(previousLanguage);
        CloseTestWindow(frame);
    }

    // The language has to be set before the panel is built, because the panel picks its file by
    // it: given welcome.xml under de_DE it resolves to welcome.de_DE.xml.
    SchematicMainPanel* OpenWelcome(const wxString& language)
    {
        SetLanguageId(language);
        auto* panel = new SchematicMainPanel(wxFileName("schematics/welcome.xml"), nullptr, frame, "panel");
        // The frame starts smaller, so this is a real resize. The wait ends once the pane fills
        // the client area exactly; before that the positions of the tools are not final.
        frame->SetClientSize(700, 480);
        frame->SendSizeEvent();
        WaitFor([&] { return panel->GetPaneWindow()->GetSize() == wxSize(700, 480); });
        return panel;
    }

    // Every tool of the page shows its picture: the middle of its picture differs from the page.
    void ExpectToolsInPlace(SchematicMainPanel* panel, const wxString& shotName)
    {
        // On screen once the blue band at the top of the picture shows.
        const wxImage shot =
            GrabWindow(panel, [](const wxImage& image)
                       { return image.GetWidth() > 10 && image.GetBlue(5, 3) > image.GetRed(5, 3) + 60; });
        ASSERT_TRUE(SaveShot(shot, shotName));
        std::set<wxString> tools;
        for (ControlItem* item : panel->GetItems())
            if (auto* tool = dynamic_cast<ControlItemTool*>(item))
            {
                // Inserted before the checks, so the size streamed on failure tells how many
                // different tools had been reached.
                tools.insert(tool->GetProperties().GetAsString("tool"));
                wxWindow* picture = tool->FindWindow("staticBitmap");
                ASSERT_NE(nullptr, picture);
                // The picture is a child of the tool, not of the panel, so its position goes
                // through screen coordinates to become a position in the panel's shot.
                const wxRect box(panel->ScreenToClient(picture->GetScreenPosition()), picture->GetSize());
                ASSERT_TRUE(wxRect(panel->GetSize()).Contains(box)) << tools.size();
                int coloured = 0;
                for (int y = box.y; y < box.GetBottom(); ++y)
                    for (int x = box.x; x < box.GetRight(); ++x)
                    {
                        const wxColour c = PixelAt(shot, x, y);
                        // Counts pixels whose red or green is more than 40 away from blue. Grey
                        // (200, 200, 200) does not count; (200, 200, 150) does, with a difference
                        // of 50.
                        coloured += std::abs(c.Red() - c.Blue()) > 40 || std::abs(c.Green() - c.Blue()) > 40;
                    }
                EXPECT_GT(coloured, 20) << tool->GetProperties().GetAsString("tool");
            }
        EXPECT_EQ((std::set<wxString>{"connect", "open", "help"}), tools);
    }

    qzx::MessageRecorder messages;
    wxString previousLanguage = GetLanguageId();
    wxFrame* frame = nullptr;
};

// Label of the first text item. With no text item the result is empty, so the comparison fails
// with a message instead of dereferencing null.
wxString TitleOf(SchematicMainPanel* panel)
{
    for (ControlItem* item : panel->GetItems())
        if (auto* text = dynamic_cast<ControlItemText*>(item))
            return text->GetStaticText()->GetLabel();
    return wxString();
}
} // namespace

TEST_F(WelcomeSchematicTest, EnglishPageLoadsQuietly)
{
    SchematicMainPanel* panel = OpenWelcome("en_US");
    // The streamed text is evaluated only when the check fails, so [0] is not reached on an empty
    // list.
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages()[0].message;
    EXPECT_EQ(6u, panel->GetItems().size());
    EXPECT_FALSE(panel->NeedsValues());
    EXPECT_EQ("Welcome", panel->GetName());
    EXPECT_EQ("Welcome", TitleOf(panel));
    EXPECT_TRUE(panel->IsAutomaticScaling());
    ExpectToolsInPlace(panel, "welcome-en.png");
}

TEST_F(WelcomeSchematicTest, GermanPageLoadsQuietly)
{
    SchematicMainPanel* panel = OpenWelcome("de_DE");
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages()[0].message;
    EXPECT_TRUE(panel->GetResolvedFileName().GetFullName() == "welcome.de_DE.xml");
    EXPECT_EQ(6u, panel->GetItems().size());
    EXPECT_EQ("Willkommen", TitleOf(panel));
    ExpectToolsInPlace(panel, "welcome-de.png");
}
