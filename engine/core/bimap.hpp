#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

/// The engine's small general-purpose containers.
namespace qm {

/// The name a type goes by in the messages of qm's containers. Specialised for every type a
/// container is made with.
template <typename T>
struct TypeName;

template <>
struct TypeName<int> {
    static constexpr const char* value = "int";
};

/// A two-way map: every key has one value and every value one key, each looked up in constant
/// time from the other side.
template <typename T, typename V>
class bimap {
  public:
    using const_iterator = typename std::unordered_map<T, V>::const_iterator;

    /// Adds the pair (t, v). A key or value that is already present throws std::runtime_error
    /// and leaves the map as it was.
    void insert(T t, V v) {
        // Both sides are checked before either changes, so a refused pair leaves no half entry.
        if (keyToValue.contains(t)) {
            throw std::runtime_error(InsertSignature() + " t already exists in bimap");
        }
        if (valueToKey.contains(v)) {
            throw std::runtime_error(InsertSignature() + " v already exists in bimap");
        }
        keyToValue.emplace(t, v);
        valueToKey.emplace(v, t);
    }

    /// The value of key t, if any.
    std::optional<V> findByKey(const T& t) const {
        const auto it = keyToValue.find(t);
        return it == keyToValue.end() ? std::nullopt : std::optional<V>(it->second);
    }

    /// The key of value v, if any.
    std::optional<T> findByValue(const V& v) const {
        const auto it = valueToKey.find(v);
        return it == valueToKey.end() ? std::nullopt : std::optional<T>(it->second);
    }

    /// Removes key t with its value; returns whether it was present.
    bool eraseByKey(const T& t) {
        const auto it = keyToValue.find(t);
        if (it == keyToValue.end()) {
            return false;
        }
        valueToKey.erase(it->second);
        keyToValue.erase(it);
        return true;
    }

    /// Removes every pair.
    void clear() {
        keyToValue.clear();
        valueToKey.clear();
    }

    bool empty() const { return keyToValue.empty(); }

    /// The key→value pairs, in no particular order.
    const_iterator begin() const { return keyToValue.begin(); }
    const_iterator end() const { return keyToValue.end(); }

  private:
    static std::string InsertSignature() {
        return std::string("void qm::bimap<T, V>::insert(T, V) [with T = ") + TypeName<T>::value +
               "; V = " + TypeName<V>::value + "]";
    }

    std::unordered_map<T, V> keyToValue;
    std::unordered_map<V, T> valueToKey;
};

}  // namespace qm
