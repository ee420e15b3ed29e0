/*
 * Answers by walking the phone's records or the texts on screen afresh at each call, keeping
 * nothing in between.
 */
#include "hosts/headless/ScreenQueries.h"

#include "hosts/headless/StateDump.h"
#include "platform/android/Records.h"

namespace hosts {

long long CountRecords(const std::string& what, std::string* all) {
    long long count = 0;
    for (const auto& record : platform::android::Records::Get().all()) {
        // The record's line is built only when its kind does not already decide.
        if (record.kind == what && !all) {
            ++count;
            continue;
        }
        const std::string line = record.line();
        // One test for both ways to match, so a record counts once; an empty `what` is found in
        // every line.
        if (record.kind == what || line.find(what) != std::string::npos) ++count;
        if (all) *all += "\n    " + line;
    }
    return count;
}

bool AnyText(const std::function<bool(const std::string&)>& pred) {
    for (const auto& t : StateDump::Texts()) {
        if (pred(t.text)) return true;
    }
    return false;
}

}  // namespace hosts
