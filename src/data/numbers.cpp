/*
 * Draws from one process-wide generator, shifted to 31 bits so that no result is negative.
 */
#include "data/numbers.h"

#include <random>

namespace velto {
namespace {

std::mt19937 Generator;

} // namespace

void SeedRandom(uint32_t seed)
{
    Generator.seed(seed);
}

int32_t Random(int32_t limit)
{
    return Remainder(static_cast<int32_t>(Generator() >> 1), limit);
}

} // namespace velto
