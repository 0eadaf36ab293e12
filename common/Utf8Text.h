#pragma once
#include <cstddef>
#include <cstdint>

// Strict UTF-8 decoding of byte texts.

// Decodes the sequence at pos into one code point and moves pos past it. False, with pos unchanged,
// for a malformed or truncated sequence, an overlong form, a surrogate or a value above U+10FFFF.
bool DecodeUtf8CodePoint(const unsigned char* bytes, size_t size, size_t& pos, uint32_t& codePoint);
