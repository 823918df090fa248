/*
 * Pops a length, then the text pushed before it, and prints that text up to its first null
 * character.
 */
#include "engine/saved_scalars.hpp"

#include <algorithm>
#include <iostream>
#include <string>

#include "text/adstring.hpp"

adstring get_string_marker() { return adstring(); }

void report_gradstack_flag() {
  std::string text(std::max(restore_int_value(), 0), '\0');
  varo::saved_data().fread(text.data(), text.size());
  std::cout << "in report_gradstack_flag  " << text.c_str() << std::endl;
}
