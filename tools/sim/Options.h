#pragma once
// The simulator's command line: "--key value" pairs, checked against what a mode takes.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// The values given on the command line, by option name ("--seed").
using TValues = std::map<std::string, std::string>;

// Writes the message on stderr; returns the exit status of a failure, 2.
int Fail(const std::string& message);
// Reads "--key value" pairs of the `known` keys into `values`; an error text, empty when fine.
std::string ReadPairs(const std::vector<std::string>& args, const std::set<std::string>& known,
                      TValues& values);
// Whether the arguments ask for the usage: --help or -h where an option's name goes.
bool AsksForHelp(const std::vector<std::string>& args);
// "missing --seed, --out" for the `required` keys not given; empty when all are there.
std::string MissingOptions(const TValues& values, const std::vector<std::string>& required);
// A whole decimal option in min..max, or `fallback` when it was not given; an error text
// ("--port must be 1..65535"), empty when fine.
std::string NumberOption(const TValues& values, const std::string& key, uint64_t min, uint64_t max,
                         uint64_t fallback, uint64_t& number);
