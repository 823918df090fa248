// Spills the tape and the saved data, then ends: normally, or through ad_exit when it is given an argument.

#include "base/hooks.hpp"
#include "engine/saved_scalars.hpp"
#include "engine/scalar_arithmetic.hpp"

int main(int argc, char**) {
  gradient_structure::set_GRADSTACK_BUFFER_SIZE(3);
  gradient_structure::set_CMPDIF_BUFFER_SIZE(20);
  gradient_structure structure;
  dvariable x = 1;
  for (int i = 0; i < 1000; ++i) {
    x = 2 - x;
    x.save_prevariable_value();
  }
  if (argc > 1) ad_exit(21);
}
