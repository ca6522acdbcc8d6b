// SPDX-License-Identifier: BSD-3-Clause
// Divides a float by zero: UndefinedBehaviorSanitizer (float-divide-by-zero) must stop the run.
#include <cstdio>

int main(int argc, char **)
{
    volatile float zero = float(argc - 1);
    volatile float result = 1.0f / zero;
    std::printf("%f\n", double(result));
    return 0;
}
