/*
 * Decides whether a raw model-name field belongs to a sensor unit by trimming a terminated copy
 * and comparing it with one fixed name.
 */
#include "registry/model_name.h"

#include <algorithm>
#include <array>

#include "commands/text.h"

namespace vrdx4 {
namespace {
constexpr char kUnitModelName[] = "Vardo Orbit Probe Mk-II";
static_assert(sizeof(kUnitModelName) == 24);
}  // namespace

bool IsUnitModelName(std::span<const uint8_t> field) {
    // The extra element stays zero, so a full 32-character field still ends in NUL.
    std::array<char, kModelNameFieldSize + 1> name{};
    std::copy_n(field.begin(), std::min(field.size(), kModelNameFieldSize), name.begin());
    TrimTrailingSpaces(name);
    return std::equal(std::begin(kUnitModelName), std::end(kUnitModelName), name.begin());
}

}  // namespace vrdx4
