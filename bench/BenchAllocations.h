// Heap allocations counted since the benchmarks started (the counting operator new is in render_bench.cpp).
#pragma once

long long BenchAllocations();
