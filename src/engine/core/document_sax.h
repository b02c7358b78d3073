#pragma once

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Engine {

/// What a reader that builds a document from a parser's calls shares: each value goes to `Place`, an object or array
/// that opens to `Open`, and its end to `Close`; a member's key is `_key` while its value is placed. An error stops it,
/// or, where it throws, is thrown as the library's parse error, at the byte where the text goes wrong: a number too
/// large too, which the library's own parse throws as a number out of range.
template <class Json>
class DocumentSax : public nlohmann::json_sax<Json> {
    using Sax = nlohmann::json_sax<Json>;

public:
    explicit DocumentSax(bool throws = false) : _throws(throws) {}

    bool null() override { return Place(nullptr); }
    bool boolean(bool value) override { return Place(value); }
    bool number_integer(typename Sax::number_integer_t value) override { return Place(value); }
    bool number_unsigned(typename Sax::number_unsigned_t value) override { return Place(value); }
    bool number_float(typename Sax::number_float_t value, const typename Sax::string_t& /*text*/) override {
        return Place(value);
    }
    bool string(typename Sax::string_t& value) override { return Place(std::move(value)); }
    bool binary(typename Sax::binary_t& value) override { return Place(Json::binary(std::move(value))); }
    bool start_object(std::size_t /*size*/) override { return Open(Json::object()); }
    bool start_array(std::size_t /*size*/) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(typename Sax::string_t& key) override {
        _key = std::move(key);
        return true;
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& error) override {
        if (!_throws) return false;
        // The engine's parser hands over the library's parse error, thrown as it is; any other, as the base kind.
        if (const auto* parseError = dynamic_cast<const nlohmann::detail::parse_error*>(&error)) throw *parseError;
        throw error;
    }

protected:
    virtual bool Place(Json value) = 0;
    virtual bool Open(Json value) = 0;
    virtual bool Close() = 0;

    typename Sax::string_t _key;

private:
    bool _throws;
};

}  // namespace Engine
