#pragma once
#include <cstdint>

// The style word of the program's message boxes (not wxWidgets' message-box flags).
// Buttons appear in the order of their bits, left to right; each returns its stock id.
constexpr uint32_t MSG_OK = 0x1;          // "&Ok", wxID_OK
constexpr uint32_t MSG_CANCEL = 0x2;      // "&Cancel", wxID_CANCEL
constexpr uint32_t MSG_YES = 0x8;         // "&Yes", wxID_YES
constexpr uint32_t MSG_NO = 0x10;         // "&No", wxID_NO
constexpr uint32_t MSG_YES_TO_ALL = 0x20; // "&Yes to All", wxID_YESTOALL
constexpr uint32_t MSG_NO_TO_ALL = 0x40;  // "&No to All", wxID_NOTOALL
constexpr uint32_t MSG_ABORT = 0x80;      // "&Abort", wxID_ABORT
constexpr uint32_t MSG_RETRY = 0x100;     // "&Retry", wxID_RETRY
constexpr uint32_t MSG_IGNORE = 0x200;    // "&Ignore", wxID_IGNORE
constexpr uint32_t MSG_CLOSE = 0x400;     // "&Close", wxID_CLOSE; also the Escape button
constexpr uint32_t MSG_BUTTON_MASK = 0x7FB;

// Icon field: one of the four values, anything else shows an empty image.
constexpr uint32_t MSG_ICON_MASK = 0xF0000;
constexpr uint32_t MSG_ICON_WARNING = 0x10000;
constexpr uint32_t MSG_ICON_ERROR = 0x20000;
constexpr uint32_t MSG_ICON_QUESTION = 0x40000;
constexpr uint32_t MSG_ICON_INFORMATION = 0x80000;

// Custom form: which of the caller's buttons Escape and closing the box stand for.
constexpr uint32_t MSG_ESCAPE_FIRST = 0x100000;
constexpr uint32_t MSG_ESCAPE_SECOND = 0x200000;
constexpr uint32_t MSG_ESCAPE_THIRD = 0x400000;
constexpr uint32_t MSG_ESCAPE_MASK = 0xF00000;

constexpr uint32_t MSG_FOCUS_NO = 0x2000000;   // the No button takes the initial focus
constexpr uint32_t MSG_RESIZABLE = 0x10000000; // resizable frame (error box with details)
