#pragma once

#include <cstddef>
#include <span>

namespace vrdx4 {

// Overwrites the trailing spaces of the NUL-terminated text in the buffer with NULs, from its last
// character backwards; a text of spaces only becomes empty. Without a NUL in the buffer the whole
// buffer counts as the text.
void TrimTrailingSpaces(std::span<char> text);

// Number of characters before the first NUL, looking at no more than `limit` of them.
size_t BoundedTextLength(const char* text, size_t limit);

}  // namespace vrdx4
