#pragma once

#include "brenic/core/json/json_object.h"
#include "engine/time/sequence.h"

/// The web service that keeps one item for each application and user. It is sent no credential, nothing is retried,
/// and a write gives up after 20 s.
namespace Kleb::Brenic::Tools::Cloud::ItemService {

Sequence Read(std::string apiUrl, Delegate<std::string> onSuccess, Action onEmpty, Action onFail);
/// The service merges the keys into the item.
Sequence Write(std::string apiUrl, JsonMap changes, Action onSuccess, Action onFail);

}  // namespace Kleb::Brenic::Tools::Cloud::ItemService
