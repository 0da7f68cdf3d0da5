// Binds the library to the fuzzed platform.
#include "common/no_destructor.h"
#include "fuzzed_platform.h"

namespace vrdx4 {
namespace fuzz {

FuzzedPlatform& Fuzzed() {
    static platform::NoDestructor<FuzzedPlatform> fuzzed;
    return fuzzed.get();
}

}  // namespace fuzz

const Platform& GetPlatform() { return fuzz::Fuzzed().platform(); }

}  // namespace vrdx4
