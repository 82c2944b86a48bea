#pragma once
// Registers every engine part kind, each service's own (the app calls it at start).

namespace eng {

void registerEnginePartTypes();

}  // namespace eng
