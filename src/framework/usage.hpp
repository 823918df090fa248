#pragma once

namespace varo {

inline constexpr const char* product_version = "Varostat version 9.0.0";

/// Prints the version and every option through ad_printf.
void print_usage(const char* program);

}  // namespace varo
