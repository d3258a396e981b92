// Heap allocations so far: the bench's own global operator new counts them (PlayerBench.cpp).
#pragma once

long long benchAllocationCount();
