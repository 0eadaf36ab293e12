#pragma once
#include <wx/eventfilter.h>

#include <string>
#include <vector>

// The windows of the program that a press of the left button reached while the log exists, named by
// their class and name, in order: a click that missed its window tells where it went.
class PressLog : public wxEventFilter
{
public:
    PressLog();
    ~PressLog() override;
    PressLog(const PressLog&) = delete;
    PressLog& operator=(const PressLog&) = delete;

    int FilterEvent(wxEvent& event) override;
    // "the press reached <window>, ..." or "no window of the program got a press".
    std::string Pressed() const;

private:
    std::vector<std::string> m_pressed;
};
