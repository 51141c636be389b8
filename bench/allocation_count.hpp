#pragma once

// Counts the program's operator new calls, so a benchmark can show that the code it times
// allocates nothing. Linked into the benchmarks that need it (it replaces operator new).
namespace bench {

long AllocationCount();

}  // namespace bench
