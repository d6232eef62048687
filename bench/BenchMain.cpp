#include <benchmark/benchmark.h>

// The one entry point of all benchmarks in this folder.
BENCHMARK_MAIN();
