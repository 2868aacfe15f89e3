#pragma once
// Names for the cases of a parameterised test, stable from run to run and readable in ctest:
//   INSTANTIATE_TEST_SUITE_P(Table, Fixture, ::testing::Values(Case{"fresh shot", ...}), CaseName{});
//   INSTANTIATE_TEST_SUITE_P(Levels, Fixture, ::testing::Values(0, 4, 520), CaseName{"Level"});
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace rl {

/// A label made into a test name: its words joined in CamelCase ("int equals, equal" gives
/// "IntEqualsEqual"; "-0.5" gives "Minus0_5"), as gtest accepts only letters, digits and '_'.
std::string case_name(std::string_view label);

/// The name generator: a case's `name` member, or a number after `prefix`.
struct CaseName {
    std::string_view prefix;

    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        if constexpr (requires { info.param.name; }) {
            return case_name(std::string(prefix) + " " + std::string(info.param.name));
        } else {
            static_assert(std::is_arithmetic_v<P>, "give the case struct a `name` member");
            return case_name(std::string(prefix) + " " + number_label(info.param));
        }
    }

private:
    template <class N>
    static std::string number_label(N value) {
        if constexpr (std::is_floating_point_v<N>) return float_label(static_cast<double>(value));
        else return std::to_string(value);
    }
    static std::string float_label(double value);
};

}  // namespace rl
