/*
 * Asks an x86 processor for its identity through cpuid, keeping what was already filled in when a
 * query is refused.
 */
#include "display/cpu.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace velto {

void DetectCpu(tagCPU_INFO& info)
{
    info = {.mmx = true};
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx))
        return;
    info.hasCpuid = true;
    // Leaf 0 spreads the vendor's twelve letters over ebx, edx and ecx, in that order.
    const unsigned vendor[] = {ebx, edx, ecx};
    info.vendor.assign(reinterpret_cast<const char*>(vendor), sizeof vendor);

    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return;
    // The extended fields are left out: 0x306A9 gives family 6, model 10, stepping 9.
    info.type = static_cast<int>(eax >> 12 & 0x3);
    info.family = static_cast<int>(eax >> 8 & 0xF);
    info.model = static_cast<int>(eax >> 4 & 0xF);
    info.stepping = static_cast<int>(eax & 0xF);
    info.mmx = (edx & bit_MMX) != 0;
#endif
}

} // namespace velto
