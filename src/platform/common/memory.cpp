/*
 * Asks the kernel to back a large buffer with pages up front, so that filling it does not fault
 * page by page.
 */
#include "platform/memory.h"

#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace velto::platform {

void PrepareToFill(void* memory, size_t bytes)
{
    constexpr size_t WORTH_A_CALL = 128 << 10;
    static const auto pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // std::align also moves `memory` up to a page boundary, which madvise requires, and shrinks
    // `bytes` to match.
    if (bytes < WORTH_A_CALL || !std::align(pageSize, pageSize, memory, bytes))
        return;

    // A kernel that knows neither just takes the faults.
    const size_t wholePages = bytes - bytes % pageSize;
    madvise(memory, wholePages, MADV_HUGEPAGE);
    madvise(memory, wholePages, MADV_POPULATE_WRITE);
}

} // namespace velto::platform
