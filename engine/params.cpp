/*
 * Reads typed values out of a string-keyed map, where a missing key and a value of another kind
 * both give the caller's fallback and nothing is converted between kinds.
 */
#include "engine/params.h"

namespace engine {

bool ParamValue::asBool(bool fallback) const {
    // get_if gives null on another kind instead of throwing, so a stored number 1 read as a bool
    // yields the fallback.
    auto* v = std::get_if<bool>(&value_);
    return v ? *v : fallback;
}
double ParamValue::asNumber(double fallback) const {
    auto* v = std::get_if<double>(&value_);
    return v ? *v : fallback;
}
std::string ParamValue::asString(const std::string& fallback) const {
    auto* v = std::get_if<std::string>(&value_);
    return v ? *v : fallback;
}

bool hasParam(const Params& params, std::string_view key) {
    // The map's std::less<> lets find compare the string_view itself, without building a
    // std::string.
    return params.find(key) != params.end();
}

bool paramBool(const Params& params, std::string_view key, bool fallback) {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second.asBool(fallback);
}
double paramNumber(const Params& params, std::string_view key, double fallback) {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second.asNumber(fallback);
}
std::string paramString(const Params& params, std::string_view key, const std::string& fallback) {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second.asString(fallback);
}

}  // namespace engine
