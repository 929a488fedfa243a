#pragma once
// The true-random order for the next shuffle, fetched ahead of time from a public
// random-sequence service. Silent: a fetch that fails is retried twice, ten seconds apart, and
// a shuffle that finds nothing ready falls back to the local generator.

#include <optional>
#include <string>
#include <vector>

namespace bj {

// The last accepted reply, unset while no sequence is ready.
extern std::optional<std::string> strRNG;

// Starts a fetch of the ids 1..n in random order and returns at once. Cancels a pending retry;
// the failure count is shared by all calls, so a call made during a series continues it.
void getRandomListAsync(int n);

// Checks strRNG as the reply to a request for n: accepted only when it holds exactly n lines,
// each ended by a line feed, that are the ids 1..n each once. An accepted order is kept for n.
bool parseRNG(int n);

// The accepted order for a shoe of n cards, once: it is forgotten when taken. Nothing when no
// order is ready or the ready one was fetched for another n.
std::optional<std::vector<int>> takeRandomList(int n);

// Leaving the table: the pending retry is cancelled and the ready order dropped. The failure
// count stays: the next fetch gets the tries that are left of the series.
void stopRandomList();
// As stopRandomList, and the count back at 0 (tests, between boots).
void resetRandomList();

// The pieces of text between matches of separator, empty pieces included ("1\n2\n" gives "1",
// "2" and "").
std::vector<std::string> split(const std::string& text, const std::string& separator);

}  // namespace bj
