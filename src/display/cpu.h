#pragma once

#include <string>

namespace velto {

struct tagCPU_INFO {
    bool hasCpuid = false; ///< False: only `mmx` is filled in.
    std::string vendor;
    int type = 0;
    int family = 0;
    int model = 0;
    int stepping = 0;
    bool mmx = false; ///< Has a vector unit. A processor that cannot be asked counts as having one.
};

void DetectCpu(tagCPU_INFO& info);

inline tagCPU_INFO CpuInfo;

/// Chooses between the two forms of a pixel routine. Start-up sets it from `CpuInfo`.
inline bool HasMMX = true;

} // namespace velto
