#pragma once
#include <cstdint>

// Hexadecimal digits and white space in 8-bit C texts.

// 0..15 for a hexadecimal digit, 255 for anything else.
uint8_t HexDigitValue(char c);
bool IsHexDigit(char c);
// The value of the first min(n, length) characters, stopping before the first non-digit;
// 0 for a missing text.
uint32_t ParseHexDigits(int n, const char* text);
// Two digits as a byte; only the first digit's value when the second is not one; 0 when the first
// is not one.
uint8_t ParseHexByte(const char* text);
// True for a non-empty text of hexadecimal digits only.
bool IsHexText(const char* text);
// Cuts the text in place after its last character that is not white space.
void TrimTrailingSpaces(char* text);
