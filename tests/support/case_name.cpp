/*
 * Turns free-form labels into test names by joining their words and spelling out signs and decimal
 * points, so that numbers stay readable.
 */
#include "tests/support/case_name.h"

#include <cctype>
#include <cstdio>

namespace rl {

std::string case_name(std::string_view label) {
    std::string name;
    bool word_start = true;
    for (std::size_t i = 0; i < label.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(label[i]);
        const bool digit_next = i + 1 < label.size() && std::isdigit(static_cast<unsigned char>(label[i + 1]));
        // A minus counts as a sign only when no letter or digit stands before it: "Level -2" gives
        // LevelMinus2, but "3-4" gives 34.
        if (c == '-' && digit_next && (i == 0 || !std::isalnum(static_cast<unsigned char>(label[i - 1])))) {
            name += "Minus";
            word_start = false;
        } else if (c == '.' && digit_next && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) {
            name += '_';
        } else if (std::isalnum(c)) {
            name += word_start ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            word_start = false;
        } else {
            word_start = true;
        }
    }
    return name.empty() ? "Unnamed" : name;
}

std::string CaseName::float_label(double value) {
    char text[32];
    // %g drops trailing zeros, so 0.5 stays "0.5" where std::to_string would give "0.500000".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace rl
