// An --input script file.
#include "FuzzSupport.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A static initializer runs once per process, so later inputs skip the call.
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  const auto path = fuzz::WriteScratch("input.json", fuzz::Text(data, size));
  std::string error;
  // Input that does not load as a script simply ends the run.
  if (auto script = engine::InputScript::LoadFile(path.string(), error)) script->duration();
  return 0;
}
