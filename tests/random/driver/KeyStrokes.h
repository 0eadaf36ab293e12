#pragma once
// Keys pressed with their modifiers, as the random input gives them and its log names them.
#include "random/XInput.h"

#include <X11/keysym.h>

#include <string>

namespace randominput
{
struct Stroke
{
    unsigned long keysym;
    unsigned modifiers;
};

// After a text typed into a popup: confirmed, moved on or cancelled.
inline constexpr Stroke kPopupEndKeys[] = {{XK_Return, 0}, {XK_KP_Enter, 0}, {XK_Tab, 0}, {XK_Escape, 0}};

// A key as the log names it ("Ctrl+Shift+s").
inline std::string KeyText(const Stroke& stroke)
{
    std::string text;
    if (stroke.modifiers & XInput::kControl)
        text += "Ctrl+";
    if (stroke.modifiers & XInput::kAlt)
        text += "Alt+";
    if (stroke.modifiers & XInput::kShift)
        text += "Shift+";
    return text + XInput::KeyName(stroke.keysym);
}
} // namespace randominput
