/*
 * Keeps the entries in one function-local vector, created on first use; references into it may
 * dangle after another Record or Clear.
 */
#include "engine/audio/AudioLog.h"

namespace engine {
namespace {

std::vector<AudioLogEntry>& Store() {
    static std::vector<AudioLogEntry> entries;
    return entries;
}

}  // namespace

void AudioLog::Record(AudioLogEntry entry) {
    Store().push_back(std::move(entry));
}

const std::vector<AudioLogEntry>& AudioLog::Entries() {
    return Store();
}

void AudioLog::Clear() {
    Store().clear();
}

}  // namespace engine
