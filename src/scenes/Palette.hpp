// Palette: the game's colours, bright and flat.
#pragma once

#include "platform/Math.hpp"

namespace plv::palette {

inline const Color Sky = Color::Hex(0x8ecae6);
inline const Color Night = Color::Hex(0x023047);
inline const Color Ocean = Color::Hex(0x219ebc);
inline const Color Card = Color::Hex(0xfffaf0);
inline const Color Ink = Color::Hex(0x023047);
inline const Color Accent = Color::Hex(0xfb8500);
inline const Color Sun = Color::Hex(0xffb703);
inline const Color Mint = Color::Hex(0x06d6a0);
// Marks of things done beside pale grey ones: Mint is as light as that grey, and merges with
// it for a deuteranope.
inline const Color Moss = Color::Hex(0x049a74);
inline const Color Rose = Color::Hex(0xef476f);
inline const Color White = Color::Hex(0xffffff);
inline const Color Leaf = Color::Hex(0x8ac926);   // land on the globe
inline const Color Forest = Color::Hex(0x4c7a1c); // borders and coasts on the globe
// The ring on the tile that was due, after a wrong tap.
inline const Color Due = Color::Hex(0x00ff00);
inline const Color Shade = Color::Hex(0x023047, 0.55f);

} // namespace plv::palette
