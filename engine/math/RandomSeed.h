#pragma once
// RandomSeed: where the app's random generators get their seeds. By default each seed
// comes from the machine's entropy, as on the phone; a host that fixes the run's seed
// (the runner's --random-seed) makes every generator made afterwards draw the same
// sequence on every run and machine, so pictures and transcripts repeat. Main thread.

#include <cstdint>
#include <optional>

namespace engine::RandomSeed {

// The seed for a generator being made now.
std::uint32_t Next();
// Fixes the seeds handed out from now on to a sequence that follows from `seed`; nullopt
// goes back to the machine's entropy.
void Fix(std::optional<std::uint64_t> seed);

}  // namespace engine::RandomSeed
