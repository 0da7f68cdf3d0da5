/*
 * Trims and measures text in buffers that may lack a closing NUL.
 */
#include "commands/text.h"

#include <algorithm>

namespace vrdx4 {

void TrimTrailingSpaces(std::span<char> text) {
    auto end = std::find(text.begin(), text.end(), '\0');
    while (end != text.begin() && *(end - 1) == ' ') {
        --end;
        *end = '\0';
    }
}

size_t BoundedTextLength(const char* text, size_t limit) {
    // The limit is tested before the character, so text[limit] is never read.
    size_t length = 0;
    while (length < limit && text[length] != '\0') ++length;
    return length;
}

}  // namespace vrdx4
