#pragma once
// Shows the busy cursor for its lifetime in a GUI application; does nothing in a console
// application (tests, tools), where no cursor exists.
class AppBusyCursor
{
public:
    AppBusyCursor();
    ~AppBusyCursor();
    AppBusyCursor(const AppBusyCursor&) = delete;
    AppBusyCursor& operator=(const AppBusyCursor&) = delete;

private:
    bool m_shown = false;
};
