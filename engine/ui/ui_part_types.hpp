#pragma once
// Registers the controls (button, slider) with the registry.

namespace eng {

void registerUiPartTypes();

}  // namespace eng
