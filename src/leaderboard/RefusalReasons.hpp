// RefusalReasons: the server's reasons (English, for logs and the trace) as the catalogue's
// keys, so the player reads why in their own language. A reason not known here reads as the
// generic line.
#pragma once

#include <string>

namespace plv {

// The catalogue key for a refusal of a time, a name or a deletion; `generic` for the rest.
std::string RefusalKey(const std::string &reason, const std::string &generic);

} // namespace plv
