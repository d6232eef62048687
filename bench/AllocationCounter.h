#pragma once

#include <cstdint>

// How many times the benchmark process has asked the heap for memory so far (every operator new).
std::uint64_t HeapAllocations();
