/*
 * Defines GetPlatform() for these programs, answering with the platform inside one BenchPlatform
 * built on first use.
 */
#include "bench_platform.h"

#include "common/no_destructor.h"

namespace vrdx4 {

namespace bench {

BenchPlatform& Bench() {
    static platform::NoDestructor<BenchPlatform> bench;
    return bench.get();
}

}  // namespace bench

const Platform& GetPlatform() { return bench::Bench().platform; }

}  // namespace vrdx4
