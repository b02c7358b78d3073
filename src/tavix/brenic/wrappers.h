#pragma once

namespace Kleb::Tavix::Brenic {

/// Makes the four facades forward to the application framework, and puts the admin page in its panel. Call it before
/// their first use.
void RegisterWrappers();

}  // namespace Kleb::Tavix::Brenic
