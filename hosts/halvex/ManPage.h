#pragma once
// ManPage: halvex(1) in roff, made from the tables --help prints (options, exit codes,
// scenario commands), so the manual cannot disagree with the program. The build writes it
// with `halvex --manpage`.

#include <string>
#include <string_view>

namespace hosts {

// The whole page for the program of version `version`.
std::string ManPage(std::string_view version);

// `text` as roff body text: backslashes and minus signs escaped, and a line that would
// start with a control character ('.' or '\'') guarded, so no text becomes a request.
std::string RoffText(std::string_view text);

}  // namespace hosts
