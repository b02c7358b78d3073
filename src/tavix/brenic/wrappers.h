#pragma once

namespace Kleb::Tavix::Brenic {

/// Makes the four facades forward to the application framework. Call it before their first use.
void RegisterWrappers();

}  // namespace Kleb::Tavix::Brenic
