// SPDX-License-Identifier: BSD-3-Clause
// Reads an object after deleting it: AddressSanitizer must stop the run.
#include <cstdio>

int main()
{
    int *value = new int(42);
    delete value;
    std::printf("%d\n", *value);
    return 0;
}
