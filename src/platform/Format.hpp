// Format: the game's few number formats.
#pragma once

#include <string>
#include <string_view>

namespace plv {

// Custom numeric format "00": nearest whole number (halves away from zero), at least two
// digits; a negative value keeps its sign ("-01").
std::string Format00(double value);
// Composite "{0}:{1}" style: each {k} replaced by the k-th argument.
std::string FormatComposite(std::string_view pattern, std::string_view a, std::string_view b);
// A clock's reading of a time: minutes and seconds, "00:00", rounded to the whole second
// first so that no reading shows 60 seconds.
std::string MinutesSeconds(double seconds);

} // namespace plv
