#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/geometry/position.hpp"
#include "engine/core/geometry/size.hpp"

// The signature an error message begins with, built from the function's own type, so that a
// parameter added, removed or retyped changes the message with it instead of leaving a stale
// copy behind. The texts of the types are the house's (g++'s words for the standard ones):
// a type without a text fails to compile, and a source that throws with its own types
// specialises TypeText for them. Texts that are fixed word for word stay string literals.
namespace Movra {

/// The text of a type in a signature; kText of a specialisation.
template <typename T>
struct TypeText;

template <>
struct TypeText<void> {
    static constexpr std::string_view kText = "void";
};
template <>
struct TypeText<bool> {
    static constexpr std::string_view kText = "bool";
};
template <>
struct TypeText<int> {
    static constexpr std::string_view kText = "int";
};
template <>
struct TypeText<unsigned int> {
    static constexpr std::string_view kText = "unsigned int";
};
template <>
struct TypeText<std::int64_t> {
    static constexpr std::string_view kText = "std::int64_t";
};
template <>
struct TypeText<std::uint64_t> {
    static constexpr std::string_view kText = "uint64_t";
};
template <>
struct TypeText<std::string> {
    static constexpr std::string_view kText = "string";
};
template <>
struct TypeText<std::string_view> {
    static constexpr std::string_view kText = "std::string_view";
};
template <>
struct TypeText<nlohmann::json> {
    static constexpr std::string_view kText = "json";
};
template <>
struct TypeText<Position> {
    static constexpr std::string_view kText = "Movra::Position";
};
template <>
struct TypeText<Size> {
    static constexpr std::string_view kText = "Movra::Size";
};

/// The result, the parameters and the constness of a function or member function type.
template <typename F>
struct FunctionType;

template <typename R, typename... A>
struct FunctionType<R (*)(A...)> {
    using Result = R;
    using Parameters = std::tuple<A...>;
    static constexpr bool kConst = false;
};
template <typename R, typename C, typename... A>
struct FunctionType<R (C::*)(A...)> : FunctionType<R (*)(A...)> {};
template <typename R, typename C, typename... A>
struct FunctionType<R (C::*)(A...) const> : FunctionType<R (*)(A...)> {
    static constexpr bool kConst = true;
};

/// A type as a signature writes it: "const T&", "T&" or "T", T by Text.
template <typename T, template <typename> class Text = TypeText>
std::string ParameterText() {
    using Plain = std::remove_cvref_t<T>;
    const std::string plain(Text<Plain>::kText);
    if constexpr (std::is_lvalue_reference_v<T>) {
        return (std::is_const_v<std::remove_reference_t<T>> ? "const " : "") + plain + "&";
    } else {
        return (std::is_const_v<T> ? "const " : "") + plain;
    }
}

/// The parameter list of a tuple of parameter types, separated by ", ".
template <typename Tuple, template <typename> class Text = TypeText>
std::string ParameterList() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        std::string list;
        ((list += (I == 0 ? "" : ", ") + ParameterText<std::tuple_element_t<I, Tuple>, Text>()),
         ...);
        return list;
    }
    (std::make_index_sequence<std::tuple_size_v<Tuple>>());
}

/// The signature of Function, whose qualified name is name: its result, the name, the
/// parameters and a trailing " const"; specifier ("static", "virtual") goes first when given.
/// Text gives the types' texts, TypeText unless a caller names its aliases otherwise.
template <auto Function, template <typename> class Text = TypeText>
std::string Signature(std::string_view name, std::string_view specifier = {}) {
    using Type = FunctionType<decltype(Function)>;
    std::string text = specifier.empty() ? std::string() : std::string(specifier) + " ";
    text += ParameterText<typename Type::Result, Text>() + " " + std::string(name) + "(" +
            ParameterList<typename Type::Parameters, Text>() + ")";
    return Type::kConst ? text + " const" : text;
}

/// The signature of the constructor of Class that takes Parameters, named name, the types'
/// texts by Text. A constructor has no address to take its type from: the list is checked
/// against it instead, so one whose parameters changed no longer compiles against a stale list.
template <typename Class, template <typename> class Text, typename... Parameters>
std::string ConstructorSignature(std::string_view name) {
    static_assert(std::is_constructible_v<Class, Parameters...>);
    return std::string(name) + "(" + ParameterList<std::tuple<Parameters...>, Text>() + ")";
}

}  // namespace Movra
