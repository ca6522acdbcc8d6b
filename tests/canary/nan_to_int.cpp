// SPDX-License-Identifier: BSD-3-Clause
// Casts a NaN to an integer: UndefinedBehaviorSanitizer (float-cast-overflow) must stop the run.
#include <cmath>
#include <cstdio>

int main()
{
    volatile double nan = std::nan("");
    volatile int value = int(nan);
    std::printf("%d\n", value);
    return 0;
}
