// What the kernel says of this process, for the tests and benchmarks that measure memory.
#pragma once

// A field of /proc/self/status in kB ("VmRSS", "VmHWM", "VmSize"); -1 when it cannot be read.
long StatusKilobytes(const char* field);
