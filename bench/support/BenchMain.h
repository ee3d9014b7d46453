#pragma once
// The benches' common start: Google Benchmark's flags in the form the installed library
// takes, and its report without a warning that does not hold; a free port for the network's.
#include <cstdint>

// Takes `flag` (e.g. "--long") out of the arguments; whether it was there.
bool TakeFlag(int& argc, char** argv, const char* flag);
// A loopback port that nothing uses now, as the system hands one out.
uint16_t FreePort();
// Reads the benchmark flags, runs the benches they select and reports them; the exit status.
int RunBenchmarks(int argc, char** argv);
