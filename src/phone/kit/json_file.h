#pragma once

#include "engine/storage/files.h"
#include "phone/kit/service.h"

namespace Phone {

/// The JSON object in one of the phone's stores; an empty one when the file is missing or damaged.
inline Json ReadJsonFile(const std::string& path) {
    Json stored = Json::parse(Files::Exists(path) ? Files::ReadText(path) : "", nullptr, false);
    if (!stored.is_object()) return Json::object();
    return stored;
}

inline void WriteJsonFile(const std::string& path, const Json& object) {
    Files::WriteText(path, object.dump(2, ' ', false, Json::error_handler_t::replace));
}

}  // namespace Phone
