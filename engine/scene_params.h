#pragma once
// Typed params of a move: a screen's params are a plain struct that lists its fields once, and
// are written to and read from the move's Params by those fields.
//
//   struct BoardParams {
//       std::string title;
//       int leaderboardID = 1;
//       bool isOverlay = false;
//       static constexpr auto fields = std::tuple{engine::field("title", &BoardParams::title),
//           engine::field("leaderboardID", &BoardParams::leaderboardID),
//           engine::field("isOverlay", &BoardParams::isOverlay)};
//   };
//   scene::gotoScene(SCENE_LEADERBOARD, ANIM_FADE, 300, engine::toParams(BoardParams{...}));
//   auto p = engine::fromParams<BoardParams>(event.params);
//
// A field may be bool, int, double, std::string or a std::optional of one of them. A value that
// is missing, or of another kind, leaves the field at its default (an optional stays empty).

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/params.h"

namespace engine {

template <class T, class M>
struct ParamField {
    const char* key;
    M T::*member;
};

template <class T, class M>
constexpr ParamField<T, M> field(const char* key, M T::*member) {
    return {key, member};
}

namespace params_detail {
template <class M>
struct IsOptional : std::false_type {};
template <class M>
struct IsOptional<std::optional<M>> : std::true_type {};

template <class M>
std::optional<M> read(const ParamValue& v) {
    if constexpr (std::is_same_v<M, bool>) {
        if (v.isBool()) return v.asBool();
    } else if constexpr (std::is_same_v<M, int>) {
        if (v.isNumber() && std::isfinite(v.asNumber())) return int(std::lround(v.asNumber()));
    } else if constexpr (std::is_same_v<M, double>) {
        if (v.isNumber()) return v.asNumber();
    } else {
        static_assert(std::is_same_v<M, std::string>, "params fields: bool, int, double, string");
        if (v.isString()) return v.asString();
    }
    return std::nullopt;
}
}  // namespace params_detail

template <class T>
Params toParams(const T& value) {
    Params out;
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    const auto& m = value.*(f.member);
                    using M = std::decay_t<decltype(m)>;
                    if constexpr (params_detail::IsOptional<M>::value) {
                        if (m) out[f.key] = ParamValue(*m);
                    } else {
                        out[f.key] = ParamValue(m);
                    }
                }(),
                ...);
        },
        T::fields);
    return out;
}

template <class T>
T fromParams(const Params& params) {
    T value{};
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    auto it = params.find(f.key);
                    if (it == params.end()) return;
                    auto& m = value.*(f.member);
                    using M = std::decay_t<decltype(m)>;
                    if constexpr (params_detail::IsOptional<M>::value) {
                        if (auto v = params_detail::read<typename M::value_type>(it->second))
                            m = *v;
                    } else {
                        if (auto v = params_detail::read<M>(it->second)) m = *v;
                    }
                }(),
                ...);
        },
        T::fields);
    return value;
}

}  // namespace engine
