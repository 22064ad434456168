// Touches as every backend hands them to the engine: the first finger is the pointer, each
// finger down counts, and a second finger never makes a second press.
#include "platform/Fingers.hpp"
#include "platform/Input.hpp"

#include <gtest/gtest.h>

namespace plv {
namespace {

std::vector<PointerEvent::Kind> kinds() {
  Input::beginFrame();
  std::vector<PointerEvent::Kind> out;
  for (const PointerEvent &e : Input::frameEvents())
    out.push_back(e.kind);
  return out;
}

using K = PointerEvent::Kind;

TEST(Fingers, TheFirstFingerIsThePointerAndEveryFingerCounts) {
  Input::reset();
  Fingers f;
  f.down(7, {10, 20});
  f.down(9, {300, 400}); // a second finger: counted, not pressed
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(kinds(), (std::vector<K>{K::Press}));
  EXPECT_EQ(Input::frameEvents()[0].position, (Vec2{10, 20}));
  f.move(9, {310, 410}); // the other finger moving moves no pointer
  f.move(7, {12, 22});
  EXPECT_EQ(kinds(), (std::vector<K>{K::Move}));
  f.up(9, {310, 410}); // lifting the other finger releases nothing
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(kinds().empty());
  f.up(7, {12, 22});
  EXPECT_EQ(kinds(), (std::vector<K>{K::Release}));
  f.move(7, {50, 50}); // a finger no longer down is not followed
  EXPECT_TRUE(kinds().empty());
  Input::reset();
}

TEST(Fingers, AFingerDownAfterThePointerLiftedBecomesThePointer) {
  Input::reset();
  Fingers f;
  f.down(1, {5, 5});
  f.down(2, {50, 50});
  f.up(1, {5, 5});
  kinds();
  f.up(2, {50, 50}); // was down while the pointer was: still not the pointer
  EXPECT_TRUE(kinds().empty());
  f.down(2, {60, 60});
  EXPECT_EQ(kinds(), (std::vector<K>{K::Press}));
  EXPECT_EQ(Input::touchCount(), 1);
  Input::reset();
}

} // namespace
} // namespace plv
