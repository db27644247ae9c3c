#include "python/PythonInt.h"

#include <cstdint>
#include <string>

pybind11::int_ ToPythonInt(__int128 value) {
    if (value >= INT64_MIN && value <= INT64_MAX) {
        return pybind11::int_(static_cast<long long>(value));
    }
    // Beyond 64 bits Python builds the int from its decimal digits.
    const bool negative = value < 0;
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : value;
    std::string digits;
    while (magnitude > 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    }
    if (negative) {
        digits.insert(digits.begin(), '-');
    }
    return pybind11::reinterpret_steal<pybind11::int_>(
        PyLong_FromString(digits.c_str(), nullptr, 10));
}

pybind11::int_ ToPythonInt(const ExactInteger& value) {
    if (value.IsSmall()) {
        return ToPythonInt(value.Small());
    }
    return pybind11::reinterpret_steal<pybind11::int_>(
        PyLong_FromString(value.ToDecimal().c_str(), nullptr, 10));
}
