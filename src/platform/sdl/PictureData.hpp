// PictureData: the check a PNG's compressed pixels pass before the decoder sees them.
//
// A header may claim 64 x 64 pixels over data that inflates to gigabytes, which a decoder
// inflates whole while the first frame waits. The data is inflated here once, into a small
// scratch buffer, and given up as soon as it passes what the header's size can hold.
#pragma once

#include <string>
#include <string_view>

namespace plv {

struct PictureData {
  // Bytes the image data of a width x height PNG may inflate to: the exact size its header
  // describes, and never less than 4 bytes a pixel.
  static long long inflateLimit(std::string_view png);
  // Empty when the whole file's image data inflates within inflateLimit() and ends; else why
  // not, e.g. "inflates past 16448 bytes for 64 x 64 pixels".
  static std::string problem(std::string_view png);
};

} // namespace plv
