// SharedState: the one home of the state that outlives a scene, the engine's and the game's,
// with the one reset that puts all of it back as a fresh process has it. A desktop run ends
// with it and the test driver starts every test with it.
//
// Every class-wide field and function-local static of src/ is named in SharedStateFields(),
// under what puts it back; the SharedState test fails on one that is not.
#pragma once

#include <string>
#include <vector>

namespace plv {

void ResetSharedState();

struct SharedFields {
  std::string file; // under src/
  std::vector<std::string> names;
  std::string resetBy; // the reset that covers them
};
const std::vector<SharedFields> &SharedStateFields();

} // namespace plv
