#pragma once

namespace XsResources
{
// Registers the compiled-in resources. The resources live in a static library, so
// something has to reference them before the linker would otherwise drop them.
void init();
} // namespace XsResources
