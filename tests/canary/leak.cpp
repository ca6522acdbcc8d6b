// SPDX-License-Identifier: BSD-3-Clause
// Drops the only pointer to a heap object: LeakSanitizer must report it at exit.
#include <cstdio>

struct Payload
{
    char bytes[64];
};

Payload *volatile sink = nullptr;

int main()
{
    sink = new Payload();
    sink = nullptr;
    std::puts("dropped");
    return 0;
}
