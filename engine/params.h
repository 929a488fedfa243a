#pragma once
// A small map of named values (bool, number, string) handed from one scene to the next.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class ParamValue {
public:
    ParamValue() : value_(false) {}
    ParamValue(bool v) : value_(v) {}
    ParamValue(int v) : value_(static_cast<double>(v)) {}
    ParamValue(long v) : value_(static_cast<double>(v)) {}
    ParamValue(long long v) : value_(static_cast<double>(v)) {}
    ParamValue(double v) : value_(v) {}
    ParamValue(const char* v) : value_(std::string(v)) {}
    ParamValue(std::string v) : value_(std::move(v)) {}

    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isNumber() const { return std::holds_alternative<double>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    // The value when it is of that kind, else the fallback.
    bool asBool(bool fallback = false) const;
    double asNumber(double fallback = 0) const;
    std::string asString(const std::string& fallback = "") const;
    friend bool operator==(const ParamValue&, const ParamValue&) = default;

private:
    std::variant<bool, double, std::string> value_;
};

using Params = std::map<std::string, ParamValue, std::less<>>;

bool hasParam(const Params& params, std::string_view key);
// The value of key when present and of that kind, else the fallback.
bool paramBool(const Params& params, std::string_view key, bool fallback = false);
double paramNumber(const Params& params, std::string_view key, double fallback = 0);
std::string paramString(const Params& params, std::string_view key,
                        const std::string& fallback = "");

}  // namespace engine
