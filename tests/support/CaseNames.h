#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace tvr::testing {

// A test-case name for gtest (and ctest) made from a row's label: letters and digits kept,
// every other run of characters starting a new capitalised word ("press 10 20" -> "Press1020",
// "http://[::1]:9000/" -> "Http19000"; a decimal point between digits reads "p": "0.5" -> "0p5").
// The row's index follows, so rows whose labels read alike
// stay apart and a name never depends on the bytes of the parameter.
inline std::string CaseName(std::string_view label, size_t index) {
    std::string name;
    bool startWord = true;
    for (size_t i = 0; i < label.size(); ++i) {
        const char c = label[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == '.' && i > 0 && i + 1 < label.size() &&
            std::isdigit(static_cast<unsigned char>(label[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(label[i + 1]))) {
            name += 'p';
            continue;
        }
        if (!std::isalnum(u)) {
            startWord = true;
            continue;
        }
        name += startWord ? static_cast<char>(std::toupper(u)) : c;
        startWord = false;
    }
    return name + "_" + std::to_string(index);
}

// A value as a stream prints it (2.5f -> "2.5"), for labels made of numbers.
template <class T>
std::string Text(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A name generator for INSTANTIATE_TEST_SUITE_P from a function giving each row's label.
template <class Label>
auto NameFrom(Label label) {
    return [label](const auto& row) { return CaseName(label(row.param), row.index); };
}

}  // namespace tvr::testing
