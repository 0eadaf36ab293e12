#pragma once
// While one lives, what this thread allocates is not reported as a leak by LeakSanitizer. For GTK's
// file chooser, whose list leaks a string of its own now and then when a path is typed while the
// folder loads; the stacks end inside GLib, so no suppression can name it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DREVAN_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DREVAN_LEAK_CHECKS 1
#endif

#ifdef DREVAN_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

class ToolkitLeaksIgnored
{
public:
#ifdef DREVAN_LEAK_CHECKS
    ToolkitLeaksIgnored()
    {
        __lsan_disable();
    }
    ~ToolkitLeaksIgnored()
    {
        __lsan_enable();
    }
#else
    ToolkitLeaksIgnored() = default;
#endif
    ToolkitLeaksIgnored(const ToolkitLeaksIgnored&) = delete;
    ToolkitLeaksIgnored& operator=(const ToolkitLeaksIgnored&) = delete;
};
