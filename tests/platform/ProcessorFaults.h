#pragma once
// Real processor faults for the tests of fault reporting: written in
// assembly, so no compiler or sanitizer check steps in before the processor
// faults. Elsewhere than on x86-64 they only abort.

#include <cstdlib>

namespace faulttest {

[[noreturn]] inline void DivideByZero() {
#if defined(__x86_64__)
    asm volatile("xor %%ecx, %%ecx\n\tmov $1, %%eax\n\tcltd\n\tidivl %%ecx" ::
                     : "eax", "ecx", "edx");
#endif
    std::abort();
}

[[noreturn]] inline void WriteToAddressZero() {
#if defined(__x86_64__)
    asm volatile("movl $1, (%0)" ::"r"(0L) : "memory");
#endif
    std::abort();
}

} // namespace faulttest
